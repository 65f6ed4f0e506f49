#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/core/EngineContext.h"

namespace platform::storage {
namespace {

namespace fs = std::filesystem;

// Takes the error as an argument so that a caller can save errno before a cleanup call changes it.
[[noreturn]] void fail(int error, const char* call, const fs::path& path) {
    throw std::system_error(error, std::generic_category(), std::string(call) + " " + path.string());
}

// Opens a file of the data folder that must already be there. A FIFO or a device put where a
// file should be is refused, never waited on: the open does not block, and only a regular
// file is kept.
int openRegular(const fs::path& path, int flags) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(errno, "open", path);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error, "fstat", path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // EISDIR for a folder; for anything else the nearest the system has: "not a regular
        // file" in the message.
        if (S_ISDIR(st.st_mode)) fail(EISDIR, "open", path);
        throw std::system_error(EINVAL, std::generic_category(), "open " + path.string() + " (not a regular file)");
    }
    // Reads and writes of a regular file never block anyway; the flag goes for clarity.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

class PosixFile final : public WritableFile {
public:
    PosixFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(errno, "write", path_);
            }
            done += static_cast<std::size_t>(n);
        }
    }
    void sync() override {
        while (::fsync(fd_) != 0) {
            if (errno != EINTR) fail(errno, "fsync", path_);
        }
    }
    void writeBehind() override {
        // Asks for write-out of the dirty pages, not waiting; an error shows at sync().
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    void close() override {
        const int fd = fd_;
        fd_ = -1;
        // close is not retried on EINTR on Linux: the descriptor is gone either way.
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) fail(errno, "close", path_);
    }

private:
    int fd_;
    fs::path path_;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<WritableFile> createExclusive(const fs::path& path) override {
        int fd;
        // O_EXCL with O_CREAT makes the check and the creation one step, so an existing path fails
        // with EEXIST. The process umask narrows the 0666 mode.
        do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) fail(errno, "open", path);
        return std::make_unique<PosixFile>(fd, path);
    }

    std::unique_ptr<WritableFile> openAppend(const fs::path& path) override {
        return std::make_unique<PosixFile>(openRegular(path, O_WRONLY | O_APPEND), path);
    }

    std::string readAll(const fs::path& path) override {
        const int fd = openRegular(path, O_RDONLY);
        std::string out;
        char buf[65536];
        while (true) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                ::close(fd);
                fail(error, "read", path);
            }
            if (n == 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return out;
    }

    bool exists(const fs::path& path) override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    std::optional<std::uint64_t> size(const fs::path& path) override {
        struct stat st;
        // A folder or other non-regular file gives nothing, just as a missing path does.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }

    void rename(const fs::path& from, const fs::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) fail(errno, "rename", to);
    }

    void syncFolder(const fs::path& folder) override {
        // The parent path of a bare name such as "a.txt" is empty, and open would refuse an empty
        // path.
        const fs::path dir = folder.empty() ? fs::path(".") : folder;
        int fd;
        do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) fail(errno, "open", dir);
        int rc;
        do rc = ::fsync(fd);
        while (rc != 0 && errno == EINTR);
        const int error = errno;
        ::close(fd);
        // Some file systems cannot sync a folder; the rename itself has happened.
        if (rc != 0 && error != EINVAL && error != EROFS) fail(error, "fsync", dir);
    }

    void remove(const fs::path& path) override {
        // An already missing file counts as removed, so repeating the call is harmless.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(errno, "unlink", path);
    }

    void createDirectories(const fs::path& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) throw std::system_error(ec, "mkdir " + folder.string());
    }

    std::vector<std::string> list(const fs::path& folder) override {
        std::vector<std::string> names;
        std::error_code ec;
        // The error_code forms do not throw: a missing folder sets ec and the loop never starts.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Kept apart from ec, so an entry whose type cannot be read is skipped without ending
            // the listing.
            std::error_code typeEc;
            if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
        }
        return names;
    }

    std::uint64_t freeSpace(const fs::path& folder) override {
        struct statvfs st;
        if (::statvfs(folder.c_str(), &st) != 0) fail(errno, "statvfs", folder);
        // Both factors are widened before multiplying: 2,000,000 blocks of 4096 bytes make
        // 8,192,000,000, which does not fit in 32 bits.
        return static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
    }
};

// The file system the engine was given instead of POSIX (a test's); any thread reads it.
struct InstalledFileSystem {
    std::mutex mutex;
    std::shared_ptr<FileSystem> fs;
};

InstalledFileSystem& installed() { return currentContext().get<InstalledFileSystem>(); }

}  // namespace

std::unique_ptr<WritableFile> FileSystem::openAppend(const fs::path& path) {
    // The default for backends that do not override appending.
    fail(ENOTSUP, "open for appending", path);
}

std::optional<fs::file_time_type> FileSystem::modified(const fs::path& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return t;
}

std::shared_ptr<FileSystem> FileSystem::posix() {
    // It keeps nothing of its own: one serves every engine.
    static const std::shared_ptr<FileSystem> instance = std::make_shared<PosixFileSystem>();
    return instance;
}

std::shared_ptr<FileSystem> FileSystem::current() {
    auto& s = installed();
    std::lock_guard lock(s.mutex);
    return s.fs ? s.fs : posix();
}

std::shared_ptr<FileSystem> FileSystem::install(std::shared_ptr<FileSystem> fs) {
    auto& s = installed();
    std::lock_guard lock(s.mutex);
    auto previous = std::move(s.fs);
    s.fs = std::move(fs);
    return previous;
}

}  // namespace platform::storage
