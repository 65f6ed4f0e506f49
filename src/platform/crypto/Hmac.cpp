/*
 * Computes a 32-byte HMAC-SHA256 with nettle and spells it as hexadecimal text, in one keyed pass
 * over the whole message.
 */
#include "platform/crypto/Hmac.h"

#include <nettle/hmac.h>

namespace platform::crypto {

std::array<std::uint8_t, 32> hmacSha256(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> data) {
    hmac_sha256_ctx ctx;
    // Nettle needs the key before any message byte, and the digest call closes the pass.
    hmac_sha256_set_key(&ctx, key.size(), key.data());
    hmac_sha256_update(&ctx, data.size(), data.data());
    std::array<std::uint8_t, 32> mac{};
    hmac_sha256_digest(&ctx, mac.size(), mac.data());
    return mac;
}

std::string hmacSha256Hex(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    const auto mac = hmacSha256(key, data);
    return hexLower(mac);
}

std::string hexLower(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x3F becomes '3' then 'f', so a 32-byte MAC gives 64 characters.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

}  // namespace platform::crypto
