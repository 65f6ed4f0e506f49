// The JSON document model of the save files: a text either parses, and its text form parses back
// to the same text form, or is refused with ParseError.

#include "FuzzCheck.h"
#include "platform/json/JsonParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text(data, size);
    platform::json::NodePtr node;
    try {
        node = platform::json::parse(text);
    } catch (const platform::json::ParseError&) {
        fuzz::check(!platform::json::isValid(text), "isValid accepts what parse refuses");
        return 0;
    } catch (const std::exception& e) {
        fuzz::fail(std::string("an error other than ParseError: ") + e.what());
    }
    fuzz::check(node != nullptr, "parse gave nothing");
    const std::string once = node->toString();
    platform::json::NodePtr again;
    try {
        again = platform::json::parse(once);
    } catch (const std::exception& e) {
        fuzz::fail("the text form does not parse: " + once + " (" + e.what() + ")");
    }
    fuzz::check(again->toString() == once, "the text form changed on a second round: " + once);
    fuzz::check(node->clone()->toString() == once, "a clone writes another text");
    // Typed reads of every member never throw.
    if (node->isObject())
        for (const auto& [key, member] : node->members()) {
            (void)member->asInt();
            (void)member->asFloat();
            (void)member->asBool();
            (void)member->asInt64();
            (void)member->asDouble();
        }
    return 0;
}
