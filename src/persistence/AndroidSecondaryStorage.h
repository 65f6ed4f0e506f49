#pragma once
// A small key/value store of Base64 text files in the persistent data folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace VetraUtils::Data {

class AndroidSecondaryStorage {
public:
    // Stores the Base64 text of the value's UTF-8 bytes in the file of the key (replaced
    // atomically). Input/output errors are logged, nothing else happens.
    static void SetKey(const std::string& name, const std::string& value);
    // The stored value, or defaultValue when there is none or it cannot be read (logged).
    static std::string GetKey(const std::string& name, const std::string& defaultValue);
    static bool Exists(const std::string& name);
    // Whether `input` matches ^[a-zA-Z0-9_-]+$.
    static bool IsAlphanumeric(const std::string& input);

    // Surrounding white space removed, spaces as "_". Names that are then not alphanumeric throw
    // std::invalid_argument with the format message (naming `shownName`).
    static std::string normalise(const std::string& name, bool showNormalised);
    static std::filesystem::path pathOf(const std::string& normalisedName);
};

}  // namespace VetraUtils::Data
