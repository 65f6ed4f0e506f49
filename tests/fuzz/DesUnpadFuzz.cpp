// DES-CBC and PKCS#7: any bytes decrypt or are refused with the documented messages; the save-file
// cipher's Decrypt refuses with its documented kinds only; and what is encrypted decrypts back.

#include <stdexcept>

#include "FuzzCheck.h"
#include "persistence/Crypto.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"

using namespace platform::crypto;

namespace {
// Feeds the same arbitrary bytes to the padding, the cipher and the save-file form in turn. Input
// taken as padded text or ciphertext must either be refused with a documented message or turn back
// into exactly the same bytes; input taken as plain text must always survive encryption and
// decryption. An exception of another type is not caught and so ends the run as a finding.
constexpr std::uint8_t kKey[8] = {'d', 'E', 'm', '0', 'k', 'E', 'y', '1'};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The one array serves as both key and initialisation vector in the calls below. Fixed values
    // keep each input reproducible.
    const std::span<const std::uint8_t, 8> key(kKey);

    try {
        const Bytes plain = pkcs7Unpad(bytes, 8);
        // Holds only if unpadding checks every padding byte: a lenient version would accept bytes
        // that padding does not produce again.
        fuzz::check(pkcs7Pad(plain, 8) == Bytes(bytes.begin(), bytes.end()), "unpadding is not undone by padding");
    } catch (const std::runtime_error& e) {
        fuzz::check(std::string_view(e.what()) == kBadPadding, std::string("another message: ") + e.what());
    }

    try {
        const Bytes plain = desCbcDecrypt(key, key, bytes);
        fuzz::check(desCbcEncrypt(key, key, plain) == Bytes(bytes.begin(), bytes.end()),
                    "a decrypted message does not encrypt back");
    } catch (const std::runtime_error& e) {
        fuzz::check(std::string_view(e.what()) == kBadPadding || std::string_view(e.what()) == kIncompleteBlock,
                    std::string("another message: ") + e.what());
    }
    const Bytes cipher = desCbcEncrypt(key, key, bytes);
    // Padding adds 1 to 8 bytes, so the result is strictly longer than the input: 8 bytes become
    // 16, and an empty input becomes 8.
    fuzz::check(cipher.size() % 8 == 0 && cipher.size() > size, "ciphertext length");
    fuzz::check(desCbcDecrypt(key, key, cipher) == Bytes(bytes.begin(), bytes.end()), "a message does not come back");

    // The save files' form: Base64 text of the ciphertext.
    const VetraUtils::Data::Crypto crypto("dEm0kEy1");
    const auto text = fuzz::text(data, size);
    // Arbitrary text seldom is valid Base64, so std::invalid_argument is an accepted refusal here,
    // while runtime errors must still carry one of the two cipher messages.
    try {
        (void)crypto.Decrypt(text);
    } catch (const std::invalid_argument&) {
    } catch (const std::runtime_error& e) {
        fuzz::check(std::string_view(e.what()) == kBadPadding || std::string_view(e.what()) == kIncompleteBlock,
                    std::string("another message: ") + e.what());
    }
    return 0;
}
