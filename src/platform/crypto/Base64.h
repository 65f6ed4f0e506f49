#pragma once
// Base64, standard alphabet, padded.

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

// White space (space, tab, CR, LF) is ignored. Anything else that is not whole padded Base64 —
// a character outside the alphabet, a length that is not a multiple of four, misplaced or excess
// padding, non-zero bits after the last byte — throws std::invalid_argument with the decoder's
// message kInvalidBase64.
Bytes base64Decode(std::string_view text);

inline constexpr const char* kInvalidBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
    "padding characters, or an illegal character among the padding characters.";

}  // namespace platform::crypto
