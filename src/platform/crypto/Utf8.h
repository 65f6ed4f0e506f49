#pragma once
// UTF-8 text from bytes: a leading byte-order mark is dropped and every ill-formed sequence becomes
// U+FFFD (one per maximal ill-formed subpart, as the Unicode standard advises), so bytes that
// were never text — a decryption under the wrong key — turn into text that fails to parse rather
// than into something that breaks the program.

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::string decodeUtf8(std::span<const std::uint8_t> bytes);
std::string decodeUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

}  // namespace platform::crypto
