/*
 * Converts screen resolutions, single digits and Base64 text to and from strings. The number
 * parsing and the Base64 and UTF-8 work are left to the platform; what is added here is the
 * checking of the text's shape.
 */
#include "startup/StringUtils.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Utf8.h"
#include "platform/json/TextForm.h"

namespace VetraUtils::Common {

std::string StringUtils::resolutionToString(const platform::Resolution& rez) {
    return std::to_string(rez.width) + "x" + std::to_string(rez.height);
}

platform::Resolution StringUtils::stringToResolution(const std::string& rez) {
    const auto wrongFormat = [] {
        return std::invalid_argument(
            "Input string was in wrong format, accaptable format is for ex. 1024x768");
    };
    // Counting first guarantees that find succeeds: with no 'x' it would return npos, and at + 1
    // would wrap round to 0.
    if (std::count(rez.begin(), rez.end(), 'x') != 1) throw wrongFormat();
    const auto at = rez.find('x');
    const auto width = platform::tryParseInt32(rez.substr(0, at));
    // For "1024x768", at is 4, so the two parts are "1024" and, from index 5, "768".
    const auto height = platform::tryParseInt32(rez.substr(at + 1));
    if (!width || !height || *width == -1 || *height == -1) throw wrongFormat();
    return platform::Resolution{*width, *height, 0};
}

bool StringUtils::isInt(char character) {
    return platform::tryParseInt32(std::string(1, character)).has_value();
}

bool StringUtils::isInt(const std::string& character) {
    // The length test comes first because front() needs a non-empty string; "" and "12" both give
    // false.
    return character.size() == 1 && isInt(character.front());
}

std::string StringUtils::Base64Encode(const std::string& plainText) {
    return platform::crypto::base64Encode(plainText);
}

std::string StringUtils::Base64Decode(const std::string& base64EncodedData) {
    // The text exactly as it was encoded: a leading U+FEFF is a character of it.
    return platform::crypto::decodeUtf8(platform::crypto::base64Decode(base64EncodedData),
                                        platform::crypto::ByteOrderMark::Keep);
}

}  // namespace VetraUtils::Common
