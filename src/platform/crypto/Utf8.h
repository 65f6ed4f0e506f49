#pragma once
// UTF-8 text from bytes: a leading byte-order mark is dropped (unless kept) and every ill-formed sequence becomes
// U+FFFD (one per maximal ill-formed subpart, as the Unicode standard advises), so bytes that
// were never text — a decryption under the wrong key — turn into text that fails to parse rather
// than into something that breaks the program.

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// Whether a leading byte-order mark is dropped (text read from a file or a decrypted copy) or kept
// as the character U+FEFF (bytes that encode a text exactly, as Base64 over UTF-8 does).
enum class ByteOrderMark { Drop, Keep };

std::string decodeUtf8(std::span<const std::uint8_t> bytes, ByteOrderMark mark = ByteOrderMark::Drop);
std::string decodeUtf8(std::string_view bytes, ByteOrderMark mark = ByteOrderMark::Drop);
bool isValidUtf8(std::string_view bytes);

}  // namespace platform::crypto
