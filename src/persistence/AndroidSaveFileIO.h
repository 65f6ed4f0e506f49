#pragma once
// The save-file layer of a file in the persistent data folder: <folder>/<fileName>.sav, the
// extension appended also to names that end with it ("progress.sav.sav"). Reads and writes are
// synchronous; a write replaces the file atomically and reports before it returns.

#include <filesystem>

#include "persistence/ISaveFileIO.h"

namespace VetraUtils::Data {

class AndroidSaveFileIO : public AbstractSaveFileIO {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string_view typeName() const override { return "AndroidSaveFileIO"; }

    // Where the copy of `fileName` lives (folderName is not used by this layer).
    static std::filesystem::path pathOf(const std::string& fileName);
};

}  // namespace VetraUtils::Data
