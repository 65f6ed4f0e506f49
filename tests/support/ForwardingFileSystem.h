#pragma once
// A file system that passes every call to another one (the real one unless told otherwise). A
// test's fault-injecting file system derives from it and overrides only the calls it changes.

#include <memory>
#include <utility>

#include "platform/storage/FileSystem.h"

namespace platform::testing {

class ForwardingFileSystem : public storage::FileSystem {
public:
    using Path = std::filesystem::path;

    explicit ForwardingFileSystem(std::shared_ptr<storage::FileSystem> next = storage::FileSystem::posix())
        : real(std::move(next)) {}

    std::unique_ptr<storage::WritableFile> createExclusive(const Path& p) override {
        return real->createExclusive(p);
    }
    std::unique_ptr<storage::WritableFile> openAppend(const Path& p) override { return real->openAppend(p); }
    std::string readAll(const Path& p) override { return real->readAll(p); }
    bool exists(const Path& p) override { return real->exists(p); }
    std::optional<std::uint64_t> size(const Path& p) override { return real->size(p); }
    void rename(const Path& from, const Path& to) override { real->rename(from, to); }
    void syncFolder(const Path& f) override { real->syncFolder(f); }
    void remove(const Path& p) override { real->remove(p); }
    void createDirectories(const Path& f) override { real->createDirectories(f); }
    std::vector<std::string> list(const Path& f) override { return real->list(f); }
    std::optional<std::filesystem::file_time_type> modified(const Path& p) override {
        return real->modified(p);
    }
    std::uint64_t freeSpace(const Path& f) override { return real->freeSpace(f); }

    // Where the calls go.
    std::shared_ptr<storage::FileSystem> real;
};

}  // namespace platform::testing
