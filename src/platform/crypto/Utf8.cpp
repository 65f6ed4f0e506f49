/*
 * Turns bytes into well-formed UTF-8 or tests whether they already are. Both paths step through
 * the input with sequenceAt, which judges one sequence at a time and keeps no state between calls.
 * The decoder copies good sequences and replaces bad ones, while the check stops at the first bad
 * one.
 */
#include "platform/crypto/Utf8.h"

namespace platform::crypto {
namespace {

// Length of the well-formed sequence at `i`, or 0 with `bad` set to the length of the maximal
// ill-formed subpart to replace (Unicode Table 3-7).
std::size_t sequenceAt(std::span<const std::uint8_t> s, std::size_t i, std::size_t& bad) {
    const std::uint8_t b0 = s[i];
    bad = 1;
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        // Some first bytes narrow the range of the second: E0 80 would be overlong, ED A0 a
        // surrogate, F4 90 above U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        const std::uint8_t b = s[i + k];
        const std::uint8_t low = k == 1 ? lo : 0x80;
        const std::uint8_t high = k == 1 ? hi : 0xBF;
        if (b < low || b > high) {
            // The byte that fails is not consumed: in E2 82 41, k is 2, so two bytes become one
            // U+FFFD and 41 is read again as 'A'.
            bad = k;
            return 0;
        }
    }
    return need + 1;
}

}  // namespace

std::string decodeUtf8(std::span<const std::uint8_t> bytes, ByteOrderMark mark) {
    std::size_t i = 0;
    if (mark == ByteOrderMark::Drop && bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        i = 3;
    std::string out;
    out.reserve(bytes.size() - i);
    while (i < bytes.size()) {
        std::size_t bad = 1;
        const std::size_t n = sequenceAt(bytes, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
    }
    return out;
}

std::string decodeUtf8(std::string_view bytes, ByteOrderMark mark) { return decodeUtf8(asBytes(bytes), mark); }

bool isValidUtf8(std::string_view text) {
    const auto bytes = asBytes(text);
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t bad = 1;
        const std::size_t n = sequenceAt(bytes, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace platform::crypto
