/*
 * Encrypts and decrypts save-file text with a key fixed when the object is made. A default-made
 * Crypto asks currentKey, which prefers the key held in the engine's context to the product
 * setting; the constructor then checks it and copies it into bytes_. Setting or clearing the
 * shared key later therefore leaves existing objects unchanged.
 */
#include "persistence/Crypto.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Utf8.h"
#include "platform/scene/SceneManager.h"

namespace VetraUtils::Data {
namespace {

// The key the engine's start-up set (any thread reads it).
struct KeyState {
    std::mutex mutex;
    std::optional<std::string> key;
};

KeyState& keyState() { return platform::currentContext().get<KeyState>(); }

// The key set at start, else the running product's setting.
std::string currentKey() {
    {
        auto& s = keyState();
        std::lock_guard lock(s.mutex);
        // Returns a copy made under the lock, so another thread may replace the key afterwards.
        if (s.key) return *s.key;
    }
    if (platform::Engine::exists()) {
        if (const auto& product = platform::Engine::current().scenes().product()) {
            const std::string key = product->text(Crypto::kProductSetting);
            // An empty setting counts as no key; a malformed one is passed on and refused by the
            // constructor.
            if (!key.empty()) return key;
        }
    }
    throw std::logic_error("The save-file key is not set.");
}

}  // namespace

bool Crypto::isValidKey(std::string_view key) {
    if (key.size() != 8) return false;
    // The cast matters where char is signed: byte 0xC3 would be -61 there and pass as ASCII.
    for (char c : key)
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    return true;
}

void Crypto::setSaveFileKey(std::string_view key) {
    if (!isValidKey(key)) throw std::invalid_argument("The save-file key must be 8 ASCII characters.");
    auto& s = keyState();
    std::lock_guard lock(s.mutex);
    s.key = std::string(key);
}

// Looks only at the key set explicitly, so Crypto() can still succeed through the product setting
// when this is false.
bool Crypto::hasSaveFileKey() {
    auto& s = keyState();
    std::lock_guard lock(s.mutex);
    return s.key.has_value();
}

void Crypto::clearSaveFileKey() {
    auto& s = keyState();
    std::lock_guard lock(s.mutex);
    s.key.reset();
}

Crypto::Crypto() : Crypto(currentKey()) {}

Crypto::Crypto(std::string_view key) {
    if (!isValidKey(key)) throw std::invalid_argument("The save-file key must be 8 ASCII characters.");
    for (std::size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<std::uint8_t>(key[i]);
}

std::string Crypto::Encrypt(std::string_view originalString) const {
    if (originalString.empty())
        throw std::invalid_argument("The string which needs to be encrypted can not be null.");
    // Padding adds 1 to 8 bytes: 8 bytes of text become 16 of ciphertext, then 24 Base64
    // characters.
    const auto cipher =
        platform::crypto::desCbcEncrypt(bytes_, bytes_, platform::crypto::asBytes(originalString));
    return platform::crypto::base64Encode(cipher);
}

std::string Crypto::Decrypt(std::string_view cryptedString) const {
    if (cryptedString.empty())
        throw std::invalid_argument("The string which needs to be decrypted can not be null.");
    const auto cipher = platform::crypto::base64Decode(cryptedString);
    const auto plain = platform::crypto::desCbcDecrypt(bytes_, bytes_, cipher);
    return platform::crypto::decodeUtf8(plain);
}

}  // namespace VetraUtils::Data
