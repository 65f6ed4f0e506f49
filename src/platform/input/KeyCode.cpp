/*
 * Maps key codes to names and back through a table built from PLATFORM_KEYS, the list that also
 * builds the enum, so a key's code is its name's index.
 */
#include "platform/input/KeyCode.h"

namespace platform {

namespace {
constexpr std::string_view kNames[] = {
#define PLATFORM_KEY_NAME(name) #name,
    PLATFORM_KEYS(PLATFORM_KEY_NAME)
#undef PLATFORM_KEY_NAME
};
static_assert(std::size(kNames) == static_cast<std::size_t>(KeyCode::Count));
}  // namespace

std::string_view keyName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    // A negative code converts to a huge index and so also gives "None".
    return i < std::size(kNames) ? kNames[i] : std::string_view("None");
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

const std::vector<KeyCode>& allKeyCodes() {
    static const std::vector<KeyCode> keys = [] {
        std::vector<KeyCode> out;
        // Starts at 1 to leave out None, which is 0.
        for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) out.push_back(static_cast<KeyCode>(i));
        return out;
    }();
    return keys;
}

}  // namespace platform
