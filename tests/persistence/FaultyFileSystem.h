#pragma once
// A file system that passes every call to the real one, fails the writes it is told to and
// hands readers what it is told to.

#include <cerrno>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/storage/FileSystem.h"
#include "support/ForwardingFileSystem.h"

namespace persistence_test {

class FaultyFileSystem final : public platform::testing::ForwardingFileSystem {
public:
    // Called before each new file is created for a write; true fails that write.
    std::function<bool(const std::filesystem::path& target)> failWrite = [](const std::filesystem::path&) {
        return false;
    };
    int writesSeen = 0;
    // Called with every whole-file read; what it returns is what the reader gets.
    std::function<std::string(const std::filesystem::path& path, std::string bytes)> onRead =
        [](const std::filesystem::path&, std::string bytes) { return bytes; };

    std::unique_ptr<platform::storage::WritableFile> createExclusive(
        const std::filesystem::path& p) override {
        ++writesSeen;
        if (failWrite(p)) throw std::system_error(EIO, std::generic_category(), "open " + p.string());
        return real->createExclusive(p);
    }
    std::string readAll(const std::filesystem::path& p) override { return onRead(p, real->readAll(p)); }
};

}  // namespace persistence_test
