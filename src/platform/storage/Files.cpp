/*
 * Builds whole-file reads and atomic replacement on the FileSystem of the current engine, which
 * each operation fetches anew. A write creates a uniquely named temporary file beside the target,
 * enters it in a process-wide set, then writes, syncs, closes and renames it, and last syncs the
 * folder. The leftover sweep knows such files by their name and passes over those in the set and
 * those too young. The mutex guards only that set; no file call is made while it is held.
 */
#include "platform/storage/Files.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include "platform/crypto/Utf8.h"
#include "platform/storage/FileSystem.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".partial-write";

// Temporary files of writes in flight in this process, which the leftover sweep must not take.
// They belong to the process, not to an engine: two engines may write in the same folder, and
// neither's sweep may take the other's file; for the same reason temporary names are unique in
// the process.
std::mutex inFlightMutex;
std::set<fs::path> inFlight;

// For save.dat this gives .save.dat.<16 hex digits>.partial-write. Salt and process id are the
// same on each call, so the counter alone makes the names differ within the process; the random
// salt makes a clash with another process unlikely.
std::string tempName(const fs::path& target) {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t salt = [] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }();
    const std::uint64_t n = salt ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ counter.fetch_add(1);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(n));
    return "." + target.filename().string() + "." + hex + std::string(kTempSuffix);
}

class InFlight {
public:
    explicit InFlight(fs::path path) : path_(std::move(path)) {
        std::lock_guard lock(inFlightMutex);
        inFlight.insert(path_);
    }
    ~InFlight() {
        std::lock_guard lock(inFlightMutex);
        inFlight.erase(path_);
    }

private:
    fs::path path_;
};

}  // namespace

bool Files::exists(const fs::path& path) {
    try {
        return FileSystem::current()->exists(path);
    } catch (...) {
        return false;
    }
}

std::optional<std::uint64_t> Files::length(const fs::path& path) {
    try {
        return FileSystem::current()->size(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::string Files::readAllBytes(const fs::path& path) { return FileSystem::current()->readAll(path); }

std::string Files::readAllText(const fs::path& path) { return crypto::decodeUtf8(readAllBytes(path)); }

void Files::writeAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const auto fsys = FileSystem::current();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temp;
    std::unique_ptr<WritableFile> file;
    // A name that is already taken is retried under a fresh one, nine tries in all (attempt 0 to
    // 8); other errors go straight to the caller.
    for (int attempt = 0;; ++attempt) {
        temp = folder / tempName(path);
        try {
            file = fsys->createExclusive(temp);
            break;
        } catch (const std::system_error& e) {
            if (e.code() != std::errc::file_exists || attempt >= 8) throw;
        }
    }
    InFlight guard(temp);
    try {
        // The order matters: the bytes must be durable before the rename, or a crash could leave
        // the target's name on incomplete content. Closing comes before the rename too, since it
        // can still report an error.
        file->write(bytes);
        file->sync();
        file->close();
        fsys->rename(temp, path);
    } catch (...) {
        // Destroys the file object before its name is removed. The caller gets the first error,
        // even when the removal fails as well.
        file.reset();
        try {
            fsys->remove(temp);
        } catch (...) {
        }
        throw;
    }
    fsys->syncFolder(folder);
}

void Files::writeAllText(const fs::path& path, std::string_view text) {
    writeAllBytes(path, crypto::asBytes(text));
}

void Files::createDirectories(const fs::path& folder) { FileSystem::current()->createDirectories(folder); }

void Files::remove(const fs::path& path) { FileSystem::current()->remove(path); }

bool Files::isTempFileName(std::string_view name) {
    // At least one character must stand between the leading dot and the 14 of the suffix:
    // .a.partial-write passes, a bare .partial-write does not. Testing the length first also keeps
    // the subtraction below from wrapping.
    return name.size() > kTempSuffix.size() + 1 && name.front() == '.' &&
           name.substr(name.size() - kTempSuffix.size()) == kTempSuffix;
}

int Files::removeLeftoverTempFiles(const fs::path& folder, std::chrono::seconds minimumAge) {
    int removed = 0;
    try {
        const auto fsys = FileSystem::current();
        const auto now = fs::file_time_type::clock::now();
        for (const auto& name : fsys->list(folder)) {
            if (!isTempFileName(name)) continue;
            const fs::path path = folder / name;
            {
                std::lock_guard lock(inFlightMutex);
                if (inFlight.count(path)) continue;
            }
            if (minimumAge.count() > 0) {
                const auto when = fsys->modified(path);
                // A file whose age is unknown stays, and so does one dated in the future, whose
                // age comes out negative.
                if (!when || now - *when < minimumAge) continue;
            }
            try {
                fsys->remove(path);
                ++removed;
            } catch (...) {
            }
        }
    } catch (...) {
    }
    return removed;
}

std::uint64_t Files::freeSpace(const fs::path& folder) { return FileSystem::current()->freeSpace(folder); }

}  // namespace platform::storage
