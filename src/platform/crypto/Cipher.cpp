/*
 * Encrypts and decrypts whole messages with DES or AES-256 in CBC mode. Encryption pads the plain
 * text to full blocks, then chains them from the caller's IV; decryption checks the length,
 * reverses the chain and strips the padding. The IV is not part of the output, so the caller must
 * supply the same one to decrypt. Key and IV lengths are fixed by the span types.
 */
#include "platform/crypto/Cipher.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace platform::crypto {

Bytes pkcs7Pad(std::span<const std::uint8_t> data, std::size_t blockSize) {
    // Runs from 1 to blockSize, never 0: with 8-byte blocks, 13 bytes gain three bytes of value 3,
    // and 16 bytes gain a full block of 8s. That extra block lets pkcs7Unpad trust the last byte
    // as a count. The count is stored in one byte, so blockSize must be between 1 and 255.
    const std::size_t pad = blockSize - data.size() % blockSize;
    Bytes out(data.begin(), data.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    return out;
}

Bytes pkcs7Unpad(std::span<const std::uint8_t> data, std::size_t blockSize) {
    if (data.empty() || data.size() % blockSize != 0) throw std::runtime_error(kBadPadding);
    const std::size_t pad = data.back();
    // This bound also keeps the subtraction below from wrapping, since the data holds at least one
    // block.
    if (pad == 0 || pad > blockSize) throw std::runtime_error(kBadPadding);
    // Every padding byte must repeat the count: an ending of 3 3 3 passes, while 1 3 3 throws.
    for (std::size_t i = data.size() - pad; i < data.size(); ++i)
        if (data[i] != pad) throw std::runtime_error(kBadPadding);
    return Bytes(data.begin(), data.end() - static_cast<std::ptrdiff_t>(pad));
}

namespace {

// Nettle's cipher functions take their own context type; these adapters give them the generic
// signature that the CBC helpers call, without calling through a cast function pointer.
void desEncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void desDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void aesEncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    aes256_encrypt(static_cast<const aes256_ctx*>(ctx), length, dst, src);
}
void aesDecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    aes256_decrypt(static_cast<const aes256_ctx*>(ctx), length, dst, src);
}

// Nettle's CBC functions need a whole number of blocks, so this runs before them. Empty input is
// refused too, because padding makes even an empty message one block long.
void checkWholeBlocks(std::span<const std::uint8_t> cipher, std::size_t blockSize) {
    if (cipher.empty() || cipher.size() % blockSize != 0) throw std::runtime_error(kIncompleteBlock);
}

}  // namespace

Bytes desCbcEncrypt(std::span<const std::uint8_t, 8> key, std::span<const std::uint8_t, 8> iv,
                    std::span<const std::uint8_t> plain) {
    des_ctx ctx;
    // The return value only reports a weak key; the schedule is set up either way.
    (void)des_set_key(&ctx, key.data());
    Bytes padded = pkcs7Pad(plain, DES_BLOCK_SIZE);
    // As long as the padded text, so 16 plain bytes give 24 here.
    Bytes out(padded.size());
    // CBC overwrites the IV it is given with the last cipher block, so each message gets a copy.
    std::array<std::uint8_t, DES_BLOCK_SIZE> chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    cbc_encrypt(&ctx, desEncryptBlocks, DES_BLOCK_SIZE, chain.data(), padded.size(), out.data(),
                padded.data());
    return out;
}

Bytes desCbcDecrypt(std::span<const std::uint8_t, 8> key, std::span<const std::uint8_t, 8> iv,
                    std::span<const std::uint8_t> cipher) {
    checkWholeBlocks(cipher, DES_BLOCK_SIZE);
    des_ctx ctx;
    (void)des_set_key(&ctx, key.data());
    Bytes plain(cipher.size());
    std::array<std::uint8_t, DES_BLOCK_SIZE> chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    cbc_decrypt(&ctx, desDecryptBlocks, DES_BLOCK_SIZE, chain.data(), cipher.size(), plain.data(),
                cipher.data());
    // The buffer still holds the padding here; the result is a shorter copy, or an exception if
    // the padding is malformed.
    return pkcs7Unpad(plain, DES_BLOCK_SIZE);
}

Bytes aes256CbcEncrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> plain) {
    aes256_ctx ctx;
    aes256_set_encrypt_key(&ctx, key.data());
    // AES blocks are 16 bytes whatever the key size, so 16 plain bytes become 32.
    Bytes padded = pkcs7Pad(plain, AES_BLOCK_SIZE);
    Bytes out(padded.size());
    std::array<std::uint8_t, AES_BLOCK_SIZE> chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    cbc_encrypt(&ctx, aesEncryptBlocks, AES_BLOCK_SIZE, chain.data(), padded.size(), out.data(),
                padded.data());
    return out;
}

Bytes aes256CbcDecrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> cipher) {
    checkWholeBlocks(cipher, AES_BLOCK_SIZE);
    aes256_ctx ctx;
    // Unlike DES, AES decryption needs its own key schedule; one made by aes256_set_encrypt_key
    // would not work here.
    aes256_set_decrypt_key(&ctx, key.data());
    Bytes plain(cipher.size());
    std::array<std::uint8_t, AES_BLOCK_SIZE> chain{};
    // The caller's IV is read-only, and cbc_decrypt writes to the one it is given, so it works on
    // this copy.
    std::copy(iv.begin(), iv.end(), chain.begin());
    cbc_decrypt(&ctx, aesDecryptBlocks, AES_BLOCK_SIZE, chain.data(), cipher.size(), plain.data(),
                cipher.data());
    return pkcs7Unpad(plain, AES_BLOCK_SIZE);
}

}  // namespace platform::crypto
