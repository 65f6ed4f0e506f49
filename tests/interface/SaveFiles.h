#pragma once
// What the program left in its save files, read back as a test reads them.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "persistence/Crypto.h"
#include "platform/storage/Folders.h"

namespace interface_test {

// The bytes of a file; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The progress file as stored in the data folder, decrypted: {chapter, entry}.
inline std::pair<int, int> storedProgress() {
    auto doc = nlohmann::json::parse(VetraUtils::Data::Crypto().Decrypt(
        slurp(platform::storage::Folders::persistentData() / "progress.sav.sav")));
    // The document model stores its numbers as text.
    auto index = [&](const char* key) {
        const auto& v = doc.at(key);
        return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
    };
    return {index("CURRENT_CHAPTER"), index("ACTION_INDEX")};
}

}  // namespace interface_test
