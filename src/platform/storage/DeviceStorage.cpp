#include "platform/storage/DeviceStorage.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>

#include <string>

#include "platform/core/Log.h"
#endif

namespace platform::storage {

FolderSet DeviceStorage::folders(const std::filesystem::path& internal, const std::filesystem::path& external) {
    return FolderSet{internal, external, internal};
}

FolderSet DeviceStorage::standIn(const std::filesystem::path& root) {
    return folders(root / "internal", root / "external");
}

std::optional<FolderSet> DeviceStorage::device() {
#ifdef __ANDROID__
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal) {
        Log::error(std::string("The internal storage cannot be reached: ") + SDL_GetError());
        return std::nullopt;
    }
    // The external folder needs no permission for the application's own folder; without a
    // mounted card the documents fall back to the internal storage.
    const char* external = nullptr;
    if (SDL_AndroidGetExternalStorageState() & SDL_ANDROID_EXTERNAL_STORAGE_WRITE)
        external = SDL_AndroidGetExternalStoragePath();
    return folders(internal, external ? std::filesystem::path(external) : std::filesystem::path(internal) / "Documents");
#else
    return std::nullopt;
#endif
}

}  // namespace platform::storage
