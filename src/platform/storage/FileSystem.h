#pragma once
// The file-system calls under every file the application stores, behind one seam.
//
// Files (Files.h) builds whole-file reads and atomic replacement on these calls. The real backend
// is POSIX; tests install one that injects faults or simulates a crash (lost, kept or garbled
// writes that were not yet synced), in the manner of SQLite's crash tests. Failures throw
// std::system_error whose message names the call and the path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::storage {

class WritableFile {
public:
    virtual ~WritableFile() = default;
    // Writes every byte or throws.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // Makes what was written durable (fsync).
    virtual void sync() = 0;
    // Starts writing what was written so far to the disk, without waiting for it: a long
    // stream of writes (a download) then leaves little to its final sync. Does nothing where the
    // file system cannot.
    virtual void writeBehind() {}
    virtual void close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A new file, opened for writing; fails if the path exists.
    virtual std::unique_ptr<WritableFile> createExclusive(const std::filesystem::path& path) = 0;
    // An existing file, opened for writing at its end (a resumed download). A file system that
    // cannot do it throws std::system_error (operation not supported).
    virtual std::unique_ptr<WritableFile> openAppend(const std::filesystem::path& path);
    virtual std::string readAll(const std::filesystem::path& path) = 0;
    // Errors count as "no".
    virtual bool exists(const std::filesystem::path& path) = 0;
    // The size of a regular file; nothing when it is missing or cannot be asked.
    virtual std::optional<std::uint64_t> size(const std::filesystem::path& path) = 0;
    // Replaces `to` atomically.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the folder's entries (a rename into it) durable.
    virtual void syncFolder(const std::filesystem::path& folder) = 0;
    // A missing file is not an error.
    virtual void remove(const std::filesystem::path& path) = 0;
    virtual void createDirectories(const std::filesystem::path& folder) = 0;
    // Names of the regular files in the folder; nothing for a missing folder.
    virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
    // When the file was last modified; nothing when it cannot be asked.
    virtual std::optional<std::filesystem::file_time_type> modified(const std::filesystem::path& path);
    // Bytes available to the application: statvfs f_bavail * f_frsize.
    virtual std::uint64_t freeSpace(const std::filesystem::path& folder) = 0;

    // The current engine's file system (POSIX unless a test installed another). Thread-safe.
    static std::shared_ptr<FileSystem> current();
    static std::shared_ptr<FileSystem> posix();
    // Installs `fs` in the current engine (null: back to POSIX); returns the one it replaces.
    static std::shared_ptr<FileSystem> install(std::shared_ptr<FileSystem> fs);
};

// Installs a file system for its lifetime.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(std::shared_ptr<FileSystem> fs)
        : previous_(FileSystem::install(std::move(fs))) {}
    ~ScopedFileSystem() { FileSystem::install(previous_); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

private:
    std::shared_ptr<FileSystem> previous_;
};

}  // namespace platform::storage
