// The loading-text configuration: a text either reads as a configuration whose JSON form reads
// back to the same form, or gives nothing with a reason.

#include "FuzzCheck.h"
#include "navigation/LoadingScreenTextConfig.h"
#include "platform/json/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto config = platform::json::fromJsonRecord<LoadingScreenTextConfig>(fuzz::text(data, size), &error);
    if (!config) {
        fuzz::check(!error.empty(), "refused without a reason");
        return 0;
    }
    const std::string once = platform::json::toJsonRecord(*config);
    const auto again = platform::json::fromJsonRecord<LoadingScreenTextConfig>(once, &error);
    fuzz::check(again.has_value(), "the written form does not read back: " + once + " (" + error + ")");
    fuzz::check(platform::json::toJsonRecord(*again) == once, "the written form changed: " + once);
    (void)platform::enumFromName<platform::TextAlignment>(config->TextAlignment);
    return 0;
}
