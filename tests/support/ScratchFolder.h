#pragma once
// Temporary folders for tests, and the application folders pointed at one.

#include <filesystem>

#include "platform/storage/Folders.h"

namespace platform::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Puts the persistent data, documents and application-data folders under one folder (as
// `--data-dir` does) for its lifetime: its own scratch folder, or a given one (a harness's data
// folder). The preference store is closed on both ends, so it opens in the new place.
class ScopedDataFolders {
public:
    ScopedDataFolders();
    explicit ScopedDataFolders(const std::filesystem::path& dir);
    ~ScopedDataFolders();
    ScopedDataFolders(const ScopedDataFolders&) = delete;
    ScopedDataFolders& operator=(const ScopedDataFolders&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path persistentData() const { return storage::Folders::under(dir_).persistentData; }
    std::filesystem::path documents() const { return storage::Folders::under(dir_).documents; }
    std::filesystem::path appData() const { return storage::Folders::under(dir_).appData; }

private:
    ScopedDataFolders(std::filesystem::path dir, bool own);

    std::filesystem::path dir_;
    bool own_;
    storage::FolderSet previous_;
};

}  // namespace platform::testing
