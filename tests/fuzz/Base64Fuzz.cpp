// Base64: any bytes encode and decode back; any text decodes or is refused with the documented
// message, and what decodes encodes to the same text once white space is dropped.

#include <stdexcept>

#include "FuzzCheck.h"
#include "platform/crypto/Base64.h"

using namespace platform::crypto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text(data, size);
    const std::string encoded = base64Encode(text);
    const Bytes back = base64Decode(encoded);
    fuzz::check(std::string(back.begin(), back.end()) == text, "bytes do not come back");

    Bytes decoded;
    try {
        decoded = base64Decode(text);
    } catch (const std::invalid_argument& e) {
        fuzz::check(std::string_view(e.what()) == kInvalidBase64, std::string("another message: ") + e.what());
        return 0;
    }
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    fuzz::check(base64Encode(decoded) == compact, "accepted text that is not canonical: " + compact);
    return 0;
}
