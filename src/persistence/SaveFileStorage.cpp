/*
 * Removes leftover temporary files from a storage folder once per engine: a set in the engine's
 * context remembers the folders already handled.
 */
#include "persistence/SaveFileStorage.h"

#include <mutex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {
namespace {

// The folders this engine has prepared.
struct Prepared {
    std::mutex mutex;
    std::set<std::filesystem::path> folders;
};
Prepared& state() { return platform::currentContext().get<Prepared>(); }

}  // namespace

void SaveFileStorage::prepare() { prepare(platform::storage::Folders::persistentData()); }

void SaveFileStorage::prepare(const std::filesystem::path& folder) {
    {
        auto& [mutex, prepared] = state();
        std::lock_guard lock(mutex);
        // The insert both tests and records the folder, so of two concurrent callers one sweeps;
        // the other returns without waiting for it.
        if (!prepared.insert(folder).second) return;
    }
    platform::storage::Files::removeLeftoverTempFiles(folder);
}

}  // namespace VetraUtils::Data
