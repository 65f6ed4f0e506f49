#include "persistence/SaveFileStorage.h"

#include <mutex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {
namespace {

std::mutex mutex;
std::set<std::filesystem::path> prepared;

const bool registered = (platform::registerStaticReset([] { SaveFileStorage::reset(); }), true);

}  // namespace

void SaveFileStorage::prepare() { prepare(platform::storage::Folders::persistentData()); }

void SaveFileStorage::prepare(const std::filesystem::path& folder) {
    (void)registered;
    {
        std::lock_guard lock(mutex);
        if (!prepared.insert(folder).second) return;
    }
    platform::storage::Files::removeLeftoverTempFiles(folder);
}

void SaveFileStorage::reset() {
    std::lock_guard lock(mutex);
    prepared.clear();
}

}  // namespace VetraUtils::Data
