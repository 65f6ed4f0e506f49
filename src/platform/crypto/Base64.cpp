/*
 * Converts between bytes and Base64 text with Nettle. Encoding is a single call into a buffer of
 * exact size; decoding strips white space, checks length, padding and alphabet, and only then lets
 * Nettle decode.
 */
#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

#include <stdexcept>

namespace platform::crypto {

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters per started group of three bytes: 4 bytes give 8. The raw encoder writes no
    // terminator.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(reinterpret_cast<char*>(out.data()), bytes.size(), bytes.data());
    return out;
}

std::string base64Encode(std::string_view bytes) { return base64Encode(asBytes(bytes)); }

Bytes base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        compact.push_back(c);
    }
    // Nettle's decoder is lenient about a missing final quantum and skips white space itself; the
    // whole-quantum and padding rules are checked here.
    if (compact.size() % 4 != 0) throw std::invalid_argument(kInvalidBase64);
    std::size_t padding = 0;
    while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) throw std::invalid_argument(kInvalidBase64);
    // Only the part before the trailing padding is checked, so an '=' further forward, as in
    // "Q=Q=", is refused here.
    for (std::size_t i = 0; i + padding < compact.size(); ++i) {
        const char c = compact[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/';
        if (!ok) throw std::invalid_argument(kInvalidBase64);
    }

    // An upper bound: "QQ==" reserves 3 bytes but decodes to 1, hence the resize below.
    Bytes out(BASE64_DECODE_LENGTH(compact.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), compact.size(), compact.data()) ||
        !base64_decode_final(&ctx))
        throw std::invalid_argument(kInvalidBase64);
    out.resize(length);
    return out;
}

}  // namespace platform::crypto
