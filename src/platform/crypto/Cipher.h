#pragma once
// Block ciphers in CBC mode with PKCS#7 padding: DES (the save files) and AES-256 (the log
// batches). Each call starts from the IV it is given; nothing carries over between messages.

#include <cstddef>
#include <span>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// Pads to a whole number of blocks with 1 to blockSize bytes, each holding the pad length.
Bytes pkcs7Pad(std::span<const std::uint8_t> data, std::size_t blockSize);
// Removes and checks the padding; a length that is not a positive multiple of blockSize, or
// padding that is not blockSize-bounded and uniform, throws std::runtime_error(kBadPadding).
Bytes pkcs7Unpad(std::span<const std::uint8_t> data, std::size_t blockSize);

inline constexpr const char* kBadPadding = "Padding is invalid and cannot be removed.";
inline constexpr const char* kIncompleteBlock = "The input data is not a complete block.";

// DES keys are used as given: parity bits are ignored and weak keys are not refused, as the
// openssl command line does.
Bytes desCbcEncrypt(std::span<const std::uint8_t, 8> key, std::span<const std::uint8_t, 8> iv,
                    std::span<const std::uint8_t> plain);
// Throws std::runtime_error: kIncompleteBlock for a length that is not a positive multiple of 8,
// kBadPadding for bad padding.
Bytes desCbcDecrypt(std::span<const std::uint8_t, 8> key, std::span<const std::uint8_t, 8> iv,
                    std::span<const std::uint8_t> cipher);

Bytes aes256CbcEncrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> plain);
Bytes aes256CbcDecrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> cipher);

}  // namespace platform::crypto
