#pragma once
// The save-file cipher: DES-CBC with PKCS#7 padding under an 8-byte key that is also the
// IV, the ciphertext as Base64 text. Byte for byte what `openssl enc -des-cbc -K k -iv k -a -A`
// produces, so stored files can be inspected and repaired with the command line.
//
// The key is a product setting, member "saveFileKey" of product.json: the start-up
// checks it and sets it once, and every Crypto made afterwards uses it; before that, a Crypto
// takes the running product's setting. It is never logged.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace VetraUtils::Data {

class Crypto {
public:
    static constexpr const char* kProductSetting = "saveFileKey";

    // Uses the key set with setSaveFileKey, else the running product's; std::logic_error when
    // there is none, std::invalid_argument when it is not 8 ASCII characters.
    Crypto();
    // `key`: 8 ASCII characters; std::invalid_argument otherwise.
    explicit Crypto(std::string_view key);

    // Empty text: std::invalid_argument "The string which needs to be encrypted can not be null.".
    std::string Encrypt(std::string_view originalString) const;
    // Empty text: std::invalid_argument "The string which needs to be decrypted can not be null.".
    // Malformed Base64 (std::invalid_argument) and bad padding or a partial block
    // (std::runtime_error) fail with the decoder's and the cipher's errors. The bytes are read as
    // UTF-8, a leading byte-order mark dropped.
    std::string Decrypt(std::string_view cryptedString) const;

    // The engine's save-file key. Throws std::invalid_argument unless it is 8 ASCII characters.
    static void setSaveFileKey(std::string_view key);
    static bool hasSaveFileKey();
    static void clearSaveFileKey();
    // Whether `key` is a usable save-file key: exactly 8 characters, all ASCII.
    static bool isValidKey(std::string_view key);

private:
    std::array<std::uint8_t, 8> bytes_{};
};

}  // namespace VetraUtils::Data
