#pragma once
// Text forms of plain values, as the stored files and the log texts spell them.
//
// Floats are written in their shortest round-trip form ("0.126" for 0.126f, "1" for 1f), with the
// invariant "." and the switch to exponent form that the save files of earlier installs used
// ("1E-05", "1E+07"); parsing accepts every form written here and the usual decimal and exponent
// forms besides. Integers parse with optional surrounding white space and an optional sign;
// overflow is a failure, never a wrap.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Shortest text that reads back as the same float (single precision) / double.
std::string floatText(float value);
std::string doubleText(double value);

// "True" / "False", the form log lines print truth values in.
std::string boolText(bool value);

std::optional<std::int32_t> tryParseInt32(std::string_view text);
std::optional<std::int64_t> tryParseInt64(std::string_view text);
std::optional<float> tryParseFloat(std::string_view text);
std::optional<double> tryParseDouble(std::string_view text);
// "true" / "false" in any letter case, with optional surrounding white space.
std::optional<bool> tryParseBool(std::string_view text);

}  // namespace platform
