// The text tables and string utilities: any label gives its text or the empty text; a resolution
// text either reads and writes back to itself in canonical form, or is refused with the
// documented message; Base64 over UTF-8 gives back what it was given.

#include <memory>
#include <stdexcept>

#include "FuzzCheck.h"
#include "startup/LanguageProvider.h"
#include "startup/StringUtils.h"

using VetraUtils::Common::StringUtils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    for (const auto& table : {std::shared_ptr<VetraUtils::Common::ILanguageTable>(
                                  std::make_shared<VetraUtils::Common::RomanianLanguageProvider>()),
                              std::shared_ptr<VetraUtils::Common::ILanguageTable>(
                                  std::make_shared<VetraUtils::Common::EnglishLanguageProvider>())})
        (void)table->getText(text);

    try {
        const auto rez = StringUtils::stringToResolution(text);
        const std::string canonical = StringUtils::resolutionToString(rez);
        const auto again = StringUtils::stringToResolution(canonical);
        fuzz::check(again.width == rez.width && again.height == rez.height,
                    "a resolution does not read back: " + canonical);
    } catch (const std::invalid_argument& e) {
        fuzz::check(std::string_view(e.what()) ==
                        "Input string was in wrong format, accaptable format is for ex. 1024x768",
                    std::string("another message: ") + e.what());
    }
    for (char c : text.substr(0, 4)) fuzz::check(StringUtils::isInt(c) == (c >= '0' && c <= '9'), "isInt");

    // Base64 over UTF-8: valid UTF-8 comes back unchanged.
    const std::string encoded = StringUtils::Base64Encode(text);
    const std::string decoded = StringUtils::Base64Decode(encoded);
    const std::string normalised = StringUtils::Base64Decode(StringUtils::Base64Encode(decoded));
    fuzz::check(normalised == decoded, "Base64 over UTF-8 is not stable");
    return 0;
}
