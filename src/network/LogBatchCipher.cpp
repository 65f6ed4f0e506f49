/*
 * Turns a batch of log text into a signed, encrypted request body. The constructor checks and
 * decodes the three settings once, and body then chains encrypt and sign, which change no state.
 */
#include "network/LogBatchCipher.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/UriEscape.h"

namespace {

// The length test alone is not enough: 44 characters hold 32 bytes only with one "=" at the end,
// and without it they decode to 33, which the size test refuses. Every failure gives the same
// message, built from the setting's name and sizes.
platform::crypto::Bytes decoded(std::string_view text, std::size_t chars, std::size_t bytes,
                                const char* setting) {
    const std::string form = std::string("the setting ") + setting + " must be a Base64 text of " +
                             std::to_string(chars) + " characters (" + std::to_string(bytes) + " bytes)";
    if (text.size() != chars) throw std::invalid_argument(form);
    platform::crypto::Bytes out;
    try {
        out = platform::crypto::base64Decode(text);
    } catch (const std::exception&) {
        throw std::invalid_argument(form);
    }
    if (out.size() != bytes) throw std::invalid_argument(form);
    return out;
}

}  // namespace

LogBatchCipher::LogBatchCipher(std::string_view keyBase64, std::string_view ivBase64,
                               std::string_view secretBase64) {
    auto key = decoded(keyBase64, 44, 32, "loggingKey");
    auto iv = decoded(ivBase64, 24, 16, "loggingIV");
    secret_ = decoded(secretBase64, 84, 63, "loggingSignatureSecret");
    // The arrays have a fixed size; decoded has already guaranteed exactly 32 and 16 bytes.
    std::copy(key.begin(), key.end(), key_.begin());
    std::copy(iv.begin(), iv.end(), iv_.begin());
}

std::string LogBatchCipher::encrypt(std::string_view json) const {
    std::span<const std::uint8_t> plain(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
    return platform::crypto::base64Encode(platform::crypto::aes256CbcEncrypt(key_, iv_, plain));
}

std::string LogBatchCipher::sign(std::string_view encrypted) const {
    std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(encrypted.data()),
                                       encrypted.size());
    return platform::crypto::hmacSha256Hex(secret_, data);
}

// The signature covers the Base64 text before escaping, so a receiver must unescape first and then
// verify. Escaped text contains no ";", which makes the first one the separator.
std::string LogBatchCipher::body(std::string_view json) const {
    std::string e = encrypt(json);
    return platform::crypto::uriEscapeDataString(e) + ";" + sign(e);
}
