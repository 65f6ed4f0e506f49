#pragma once
// The remote log batches' encryption and signature: AES-256-CBC with PKCS#7 padding under the
// product's key and IV, Base64; an HMAC-SHA256 over that Base64 text keyed with the product's
// signing secret, as 64 lower-case hexadecimal digits. The request body is the URI-escaped
// Base64 text, ";", and the signature.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LogBatchCipher {
public:
    // Base64 texts of a 32-byte key, a 16-byte IV and a 63-byte secret. std::invalid_argument
    // naming the setting (never its value) when one is not of its form.
    LogBatchCipher(std::string_view keyBase64, std::string_view ivBase64, std::string_view secretBase64);

    std::string encrypt(std::string_view json) const;
    std::string sign(std::string_view encrypted) const;
    std::string body(std::string_view json) const;

private:
    std::array<std::uint8_t, 32> key_{};
    std::array<std::uint8_t, 16> iv_{};
    std::vector<std::uint8_t> secret_;
};
