#pragma once
// The save-file layer of an entry of the key/value preference store, under the save file's name.
// Synchronous; the store commits each change at once.

#include "persistence/ISaveFileIO.h"

namespace VetraUtils::Data {

class FallbackSaveFileIO : public AbstractSaveFileIO {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string_view typeName() const override { return "FallbackSaveFileIO"; }
};

}  // namespace VetraUtils::Data
