/*
 * Writes grid points as text, reads them back and hashes them. Only the raw form "x,y" can be read
 * back; the one in parentheses fails.
 */
#include "toolkit/GridPoint.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace VetraUtils::Common {

const GridPoint GridPoint::Zero{0, 0};

std::string GridPoint::ToString(bool raw) const {
    std::string text = std::to_string(x) + "," + std::to_string(y);
    return raw ? text : "(" + text + ")";
}

namespace {

// A decimal 32-bit integer with optional surrounding white space and an optional sign.
bool parseInt(std::string_view text, int& out) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand; without the next
    // test, "+-5" would then pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: ec reports overflow, end catches leftovers such as the ",3" of
    // "1,2,3".
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

GridPoint GridPoint::parseRaw(std::string_view raw) {
    const auto comma = raw.find(',');
    GridPoint p;
    if (comma == std::string_view::npos || !parseInt(raw.substr(0, comma), p.x) ||
        !parseInt(raw.substr(comma + 1), p.y)) {
        throw std::invalid_argument("Not a grid point: \"" + std::string(raw) + "\"");
    }
    return p;
}

std::size_t GridPoint::hash() const {
    // Casting y to 32 unsigned bits first keeps a negative y from overwriting the row half.
    const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                        static_cast<std::uint32_t>(y);
    return std::hash<std::uint64_t>{}(packed);
}

}  // namespace VetraUtils::Common
