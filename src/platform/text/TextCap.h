#pragma once
// The cap on one text's length (limits::kMaxTextBytes), shared by the components that lay out
// text: an authored text beyond it is refused as its file is read, one set by code (a loaded
// resource, a typed answer) is laid out up to the cap.

#include <string>
#include <string_view>

#include "platform/json/ContentLimits.h"
#include "platform/reflection/Fields.h"

namespace platform {

// The text, or its start up to the cap, cut where a character begins.
inline std::string_view withinTextCap(std::string_view text) {
    if (text.size() <= limits::kMaxTextBytes) return text;
    std::size_t end = limits::kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// For a component's checkFields: the member "text" may not exceed the cap.
inline void checkTextCap(const Json& j, ParseContext& c) {
    auto it = j.find("text");
    if (it == j.end() || !it->is_string()) return;
    const std::size_t bytes = it->get_ref<const std::string&>().size();
    if (bytes <= limits::kMaxTextBytes) return;
    ParseContext::Scope scope(c, "text");
    c.fail("a text of " + std::to_string(bytes) + " bytes is more than the cap of " +
           std::to_string(limits::kMaxTextBytes) + " bytes");
}

}  // namespace platform
