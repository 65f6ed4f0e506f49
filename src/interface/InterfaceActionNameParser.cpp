/*
 * Turns an entry into a VirtualElement: type and subtype choose between lesson and game, and the
 * digits at the end of the target give the number.
 */
#include "interface/InterfaceActionNameParser.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "interface/InterfaceAction.h"
#include "interface/VirtualElement.h"

int InterfaceActionNameParser::trailingNumber(const std::string& target) {
    int id = -1;
    // The suffix grows leftwards by one digit a turn: "game12" gives 2, then 12, and the "e" ends
    // the loop.
    for (std::size_t len = 1; len <= target.size(); ++len) {
        const char* first = target.data() + target.size() - len;
        if (!std::isdigit(static_cast<unsigned char>(*first))) break;
        std::int32_t value = 0;
        auto [end, ec] = std::from_chars(first, target.data() + target.size(), value);
        // On overflow the last value that fitted is kept: eleven nines give 999999999.
        if (ec != std::errc() || end != target.data() + target.size()) break;
        id = value;
    }
    return id;
}

std::shared_ptr<IElement> InterfaceActionNameParser::parse(const InterfaceAction& action) const {
    if (action.type == ActionType::NONE || action.subType == ActionSubType::NON_VISUAL) return nullptr;
    // Only a MOVIE with PART is a lesson; other movies and JUMPER entries count as games.
    const CapElementType type = action.type == ActionType::MOVIE && action.subType == ActionSubType::PART
                                    ? CapElementType::LESSON
                                    : CapElementType::GAME;
    return std::make_shared<VirtualElement>(type, trailingNumber(action.target));
}
