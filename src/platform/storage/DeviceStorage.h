#pragma once
// The folders of a phone or tablet. The application's private internal storage holds the
// persistent data (save files, the preference store, downloaded videos) and the application
// data (the marker files); the application's folder on the external storage stands for the
// user's documents.
//
// On Android the paths come from SDL (SDL_AndroidGetInternalStoragePath and
// SDL_AndroidGetExternalStoragePath). The desktop stands in with two folders under one root:
// <root>/internal and <root>/external.

#include <filesystem>
#include <optional>

#include "platform/storage/Folders.h"

namespace platform::storage {

class DeviceStorage {
public:
    // persistentData = appData = internal, documents = external.
    static FolderSet folders(const std::filesystem::path& internal, const std::filesystem::path& external);
    // The desktop's stand-in: folders(root / "internal", root / "external").
    static FolderSet standIn(const std::filesystem::path& root);
    // The device's own folders; nothing where the platform gives none (the desktop build, or an
    // Android device whose storage cannot be reached: the reason is logged as an error).
    static std::optional<FolderSet> device();
};

}  // namespace platform::storage
