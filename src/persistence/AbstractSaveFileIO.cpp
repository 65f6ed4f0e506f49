/*
 * Turns the raw text of a stored copy into its contents, using valid JSON as the sign that
 * decryption succeeded.
 */
#include <stdexcept>

#include "persistence/ISaveFileIO.h"
#include "platform/json/JsonParser.h"

namespace VetraUtils::Data {

bool AbstractSaveFileIO::TryVerify(std::string_view contents) const {
    return platform::json::isValid(contents);
}

std::string AbstractSaveFileIO::decryptCopy(const std::string& raw, bool encrypted,
                                            const char* parseError) const {
    // Plain text is returned without the JSON test.
    if (!encrypted) return raw;
    std::string first = crypto.Decrypt(raw);
    if (TryVerify(first)) return first;
    // The first result may itself be ciphertext, from a copy encrypted twice, so one more layer is
    // removed.
    std::string second = crypto.Decrypt(first);
    if (TryVerify(second)) return second;
    throw std::runtime_error(parseError);
}

}  // namespace VetraUtils::Data
