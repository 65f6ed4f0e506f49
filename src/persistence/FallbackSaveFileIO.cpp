#include "persistence/FallbackSaveFileIO.h"

#include <stdexcept>

#include "platform/storage/PreferenceStore.h"

namespace VetraUtils::Data {

using platform::storage::PreferenceStore;

bool FallbackSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    try {
        return PreferenceStore::hasKey(fileName);
    } catch (...) {
        return false;
    }
}

std::string FallbackSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    auto stored = PreferenceStore::find(fileName);
    if (!stored) throw std::runtime_error("Could not read SaveFile!");
    return decryptCopy(*stored, encrypted, "Could not parse data");
}

void FallbackSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                   bool encrypted) {
    bool ok = false;
    try {
        const std::string text = encrypted ? crypto.Encrypt(data) : data;
        PreferenceStore::setString(fileName, text);
        PreferenceStore::save();
        ok = true;
    } catch (...) {
        ok = false;
    }
    FileWriteCompelte.raise(ok);
}

}  // namespace VetraUtils::Data
