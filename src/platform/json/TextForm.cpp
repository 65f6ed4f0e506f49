/*
 * Converts numbers and truth values to text and back without using the locale. Writing takes the
 * shortest digits from to_chars and lays them out again, because its exponent style differs from
 * the stored one. Reading trims blanks, handles the sign itself, and then demands that from_chars
 * consume the whole rest, so "12abc" is refused rather than read as 12. The public functions only
 * choose the type and, for writing, the precision floor.
 */
#include "platform/json/TextForm.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a narrower view of the caller's characters, so it must not outlive them; a text of
// blanks alone becomes empty.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Lays out shortest round-trip digits the way the original runtime's general format does: plain
// positional notation while the decimal point sits between 3 places left of the first digit and
// `maxDigits` places right of it, otherwise d.dddE+XX with a signed exponent of two digits or more.
template <class T>
std::string generalText(T value, int precisionFloor) {
    // NaN and the infinities must leave here: to_chars writes them without an 'e', and the code
    // below relies on finding one.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string_view sci(buf.data(), static_cast<std::size_t>(end - buf.data()));

    bool negative = false;
    if (!sci.empty() && sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const auto ePos = sci.find('e');
    std::string digits;
    // Keeps the bare digits, so 0.126f, which arrives as 1.26e-01, gives "126" with exponent -1.
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    // Steps over the 'e' and a plus sign, which from_chars does not accept; a minus sign it reads
    // itself.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (negative) out.push_back('-');
    // Zero has no digits to lay out. The sign is already in place, so negative zero gives "-0".
    if (digits == "0") {
        out.push_back('0');
        return out;
    }
    const int count = static_cast<int>(digits.size());
    // A value with more digits than the floor stays positional up to its own length: 16777216f has
    // eight digits and is written out in full, while 1e7f has one digit, pointPos 8, and becomes
    // "1E+07".
    const int maxDigits = count > precisionFloor ? count : precisionFloor;
    const int pointPos = exponent + 1;  // digits before the decimal point
    if (pointPos > maxDigits || pointPos < -3) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    } else if (pointPos <= 0) {
        out += "0.";
        // Zeros between the point and the first digit: 0.0001f has pointPos -3 and gives "0.0001";
        // one place further, 0.00001f takes the exponent form "1E-05".
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += digits;
    } else if (pointPos >= count) {
        out += digits;
        // The digits end before the point, so zeros fill the gap: 100 is "1" with pointPos 3 and
        // gets two.
        out.append(static_cast<std::size_t>(pointPos - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(pointPos));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(pointPos), std::string::npos);
    }
    return out;
}

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus, so without this test "+-5" would read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value out of range for T sets `ec`, and trailing characters leave `ptr` short of the end;
    // both are failures.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
std::optional<T> parseReal(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here because from_chars would accept a minus: "--1" would otherwise
    // read as 1.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // The words the writer uses for the special values, besides what from_chars knows.
    if (equalsIgnoreCase(text, "Infinity") || equalsIgnoreCase(text, "inf"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (equalsIgnoreCase(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    T value{};
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Tested before the range error, so trailing characters are refused even after a number too
    // large for T.
    if (ptr != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large is infinity, as the original parser did.
        bool tiny = false;
        const auto ePos = text.find_first_of("eE");
        if (ePos != std::string_view::npos && ePos + 1 < text.size() && text[ePos + 1] == '-') tiny = true;
        value = tiny ? T(0) : std::numeric_limits<T>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // The sign goes on last, which lets "-0" read back as negative zero.
    return negative ? -value : value;
}

}  // namespace

// The second argument is the least number of places before the point that stay positional: floats
// switch at 1E+07, doubles at 1E+15, unless the value has more digits than that.
std::string floatText(float value) { return generalText(value, 7); }
std::string doubleText(double value) { return generalText(value, 15); }

std::string boolText(bool value) { return value ? "True" : "False"; }

std::optional<std::int32_t> tryParseInt32(std::string_view text) { return parseInteger<std::int32_t>(text); }
std::optional<std::int64_t> tryParseInt64(std::string_view text) { return parseInteger<std::int64_t>(text); }
std::optional<float> tryParseFloat(std::string_view text) { return parseReal<float>(text); }
std::optional<double> tryParseDouble(std::string_view text) { return parseReal<double>(text); }

std::optional<bool> tryParseBool(std::string_view text) {
    text = trimBlanks(text);
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace platform
