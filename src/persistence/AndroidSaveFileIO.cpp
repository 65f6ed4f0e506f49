/*
 * Reads and writes one save file in the persistent data folder, with encryption on request. Both
 * directions prepare the storage first, and text read back goes through decryptCopy. A read
 * reports failure by exception, a write by its completion event.
 */
#include "persistence/AndroidSaveFileIO.h"

#include <system_error>

#include "persistence/SaveFileStorage.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {

using platform::storage::Files;

std::filesystem::path AndroidSaveFileIO::pathOf(const std::string& fileName) {
    return platform::storage::Folders::persistentData() / (fileName + ".sav");
}

bool AndroidSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    // A failed preparation does not settle the question; the file is looked for all the same.
    try {
        SaveFileStorage::prepare();
    } catch (...) {
    }
    return Files::exists(pathOf(fileName));
}

std::string AndroidSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    SaveFileStorage::prepare();
    std::string raw;
    try {
        // The two kinds of exception let a caller tell a copy that is gone from one that may exist
        // but can't be read now.
        raw = Files::readAllText(pathOf(fileName));
    } catch (const std::system_error& e) {
        // A file that went away is a missing copy; any other error leaves its content unknown.
        if (e.code() == std::errc::no_such_file_or_directory) throw;
        throw LayerUnavailable(e.what());
    }
    return decryptCopy(raw, encrypted, "Could not parse data");
}

void AndroidSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                  bool encrypted) {
    // An error of the cipher reaches the caller.
    const std::string text = encrypted ? crypto.Encrypt(data) : data;
    bool ok = false;
    try {
        SaveFileStorage::prepare();
        const auto path = pathOf(fileName);
        Files::createDirectories(path.parent_path());
        Files::writeAllText(path, text);
        ok = true;
    } catch (...) {
        ok = false;
    }
    // Raised outside the try block, so an exception from a listener is not taken for a failed
    // write.
    FileWriteCompelte.raise(ok);
}

}  // namespace VetraUtils::Data
