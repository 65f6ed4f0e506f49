#pragma once
// Whole-file reads and writes over the file system in use (FileSystem.h).
//
// Every write replaces the file atomically: the bytes go to a temporary file in the
// same folder, which is synced, closed and renamed over the target, and then the folder is
// synced. A reader — this process after a crash, or another program — sees the old file or the
// new one, whole. Temporary files left by a crash are removed by removeLeftoverTempFiles at start.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::storage {

class Files {
public:
    // Errors count as "no".
    static bool exists(const std::filesystem::path& path);
    // Length in bytes; nothing when the file is missing or cannot be asked.
    static std::optional<std::uint64_t> length(const std::filesystem::path& path);

    // Throws std::system_error.
    static std::string readAllBytes(const std::filesystem::path& path);
    // The file as UTF-8 text: a leading byte-order mark dropped, ill-formed bytes as U+FFFD.
    static std::string readAllText(const std::filesystem::path& path);

    // Atomic replacement, above; the folder must exist. Throws std::system_error; the target is
    // then untouched.
    static void writeAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // UTF-8, no byte-order mark.
    static void writeAllText(const std::filesystem::path& path, std::string_view text);

    static void createDirectories(const std::filesystem::path& folder);
    // A missing file is not an error.
    static void remove(const std::filesystem::path& path);

    // Removes the temporary files of interrupted writes from `folder`: those older than
    // `minimumAge`, and never those of writes this process is making, so a second instance of the
    // program cannot take a write of the first from under it. Returns how many it removed; errors
    // are ignored.
    static int removeLeftoverTempFiles(const std::filesystem::path& folder,
                                       std::chrono::seconds minimumAge = kLeftoverAge);
    static constexpr std::chrono::seconds kLeftoverAge{30};
    // Whether `fileName` is the name of such a temporary file.
    static bool isTempFileName(std::string_view fileName);

    // Bytes available to the application in the folder's file system (statvfs f_bavail * f_frsize).
    static std::uint64_t freeSpace(const std::filesystem::path& folder);
};

}  // namespace platform::storage
