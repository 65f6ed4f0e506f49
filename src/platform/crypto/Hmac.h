#pragma once
// HMAC-SHA256 (the log batches' signature).

#include <array>
#include <string>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::array<std::uint8_t, 32> hmacSha256(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> data);
// The 64 lower-case hexadecimal digits of the MAC.
std::string hmacSha256Hex(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

std::string hexLower(std::span<const std::uint8_t> bytes);

}  // namespace platform::crypto
