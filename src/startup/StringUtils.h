#pragma once
// Small conversions shared by the settings, the main interface and the pointer processor
//.

#include <string>

#include "platform/device/Screen.h"

namespace VetraUtils::Common {

class StringUtils {
public:
    // "1024x768"
    static std::string resolutionToString(const platform::Resolution& rez);
    // Exactly one "x" between two 32-bit decimal integers, neither -1; refresh rate 0. Otherwise
    // std::invalid_argument "Input string was in wrong format, accaptable format is for ex. 1024x768".
    static platform::Resolution stringToResolution(const std::string& rez);
    // Whether the one-character text is a decimal digit.
    static bool isInt(char character);
    static bool isInt(const std::string& character);
    // Base64 (standard alphabet, padded) of the UTF-8 bytes, and back; a malformed input fails
    // with the decoder's error (std::invalid_argument).
    static std::string Base64Encode(const std::string& plainText);
    static std::string Base64Decode(const std::string& base64EncodedData);
};

}  // namespace VetraUtils::Common
