/*
 * Reinterprets text as bytes and back, with no change of encoding.
 */
#pragma once
// Byte buffers of the crypto module.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

using Bytes = std::vector<std::uint8_t>;

// The span points into the text's own memory and must not outlive it; asString copies.
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string asString(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace platform::crypto
