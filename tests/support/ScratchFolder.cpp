/*
 * Makes uniquely named temporary folders, deletes them in destructors, and can point the
 * application's folders at one meanwhile. The public ScopedDataFolders constructors both end in
 * the private one, which saves the current folders before switching. Since each object restores
 * what it found, nested ones must end in reverse order.
 */
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace platform::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "magazine-scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {

fs::path makeScratch() {
    std::string pattern = (fs::temp_directory_path() / "magazine-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

ScopedDataFolders::ScopedDataFolders() : ScopedDataFolders(makeScratch(), true) {}

ScopedDataFolders::ScopedDataFolders(const fs::path& dir) : ScopedDataFolders(dir, false) {}

ScopedDataFolders::ScopedDataFolders(fs::path dir, bool own)
    : dir_(std::move(dir)), own_(own), previous_(storage::Folders::current()) {
    storage::PreferenceStore::close();
    storage::Folders::useDataDir(dir_);
}

ScopedDataFolders::~ScopedDataFolders() {
    // The store is closed and the earlier folders are back in place before the directory is
    // deleted, so the application's folders do not point at a removed one.
    storage::PreferenceStore::close();
    storage::Folders::use(previous_);
    if (own_) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

}  // namespace platform::testing
