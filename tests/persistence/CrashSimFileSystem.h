#pragma once
// An in-memory file system that simulates a crash, in the manner of SQLite's crash tests.
//
// It keeps, beside what a running program sees, what the disk is sure to hold: a file's bytes as
// of its last fsync, and a folder's entries as of its last folder fsync. At the Nth write, fsync,
// rename or folder fsync (the crash point) the "machine stops": that call and every later one
// fail. recover() then builds the disk a restart finds: each change that was not yet synced is
// dropped, kept, or garbled (zero-filled, truncated, or with random bytes), as the mode says.

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <system_error>

#include "platform/storage/FileSystem.h"

namespace persistence_test {

class CrashSimFileSystem final : public platform::storage::FileSystem {
public:
    enum class Mode { Drop, Keep, ZeroFill, Truncate, RandomBytes, Mixed };

    // 0: never crash. Otherwise the crash comes at the Nth write, fsync, rename or folder fsync.
    int crashAt = 0;
    int crashPoints = 0;  // how many such calls ran so far
    bool crashed = false;

    struct Inode {
        std::string data;    // what the program sees
        std::string synced;  // what the disk is sure to hold
    };
    using Path = std::filesystem::path;
    std::map<Path, std::shared_ptr<Inode>> names;    // the folders' entries as the program sees them
    std::map<Path, std::shared_ptr<Inode>> durable;  // as of each folder's last fsync
    std::set<Path> folders;

    // The disk after the crash, everything on it synced.
    std::shared_ptr<CrashSimFileSystem> recover(Mode mode, std::mt19937& rng) const {
        auto disk = std::make_shared<CrashSimFileSystem>();
        disk->folders = folders;
        std::set<Path> all;
        for (auto& [p, _] : names) all.insert(p);
        for (auto& [p, _] : durable) all.insert(p);
        for (const Path& p : all) {
            auto now = names.count(p) ? names.at(p) : nullptr;
            auto sure = durable.count(p) ? durable.at(p) : nullptr;
            // An entry change that was not synced reached the disk or not.
            std::shared_ptr<Inode> entry = sure;
            if (now != sure) entry = pick(mode, rng) ? now : sure;
            if (!entry) continue;
            auto inode = std::make_shared<Inode>();
            inode->data = entry->data == entry->synced ? entry->data : contentAfterCrash(*entry, mode, rng);
            inode->synced = inode->data;
            disk->names[p] = inode;
            disk->durable[p] = inode;
        }
        return disk;
    }

    // --- FileSystem ------------------------------------------------------------------------------
    class File final : public platform::storage::WritableFile {
    public:
        File(CrashSimFileSystem& fs, std::shared_ptr<Inode> inode) : fs_(fs), inode_(std::move(inode)) {}
        void write(std::span<const std::uint8_t> bytes) override {
            fs_.point("write");
            inode_->data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        void sync() override {
            fs_.point("fsync");
            inode_->synced = inode_->data;
        }
        void close() override { fs_.alive("close"); }

    private:
        CrashSimFileSystem& fs_;
        std::shared_ptr<Inode> inode_;
    };

    std::unique_ptr<platform::storage::WritableFile> createExclusive(const Path& p) override {
        alive("open");
        if (!folders.count(p.parent_path())) fail(ENOENT, "open", p);
        if (names.count(p)) fail(EEXIST, "open", p);
        auto inode = std::make_shared<Inode>();
        names[p] = inode;
        return std::make_unique<File>(*this, inode);
    }
    std::string readAll(const Path& p) override {
        alive("read");
        auto it = names.find(p);
        if (it == names.end()) fail(ENOENT, "open", p);
        return it->second->data;
    }
    bool exists(const Path& p) override { return !crashed && (names.count(p) || folders.count(p)); }
    std::optional<std::uint64_t> size(const Path& p) override {
        auto it = names.find(p);
        if (crashed || it == names.end()) return std::nullopt;
        return it->second->data.size();
    }
    void rename(const Path& from, const Path& to) override {
        point("rename");
        auto it = names.find(from);
        if (it == names.end()) fail(ENOENT, "rename", to);
        names[to] = it->second;
        names.erase(from);
    }
    void syncFolder(const Path& folder) override {
        point("fsync folder");
        for (auto it = durable.begin(); it != durable.end();)
            it = it->first.parent_path() == folder && !names.count(it->first) ? durable.erase(it)
                                                                              : std::next(it);
        for (auto& [p, inode] : names)
            if (p.parent_path() == folder) durable[p] = inode;
    }
    void remove(const Path& p) override {
        alive("unlink");
        names.erase(p);
    }
    void createDirectories(const Path& folder) override {
        alive("mkdir");
        for (Path f = folder; !f.empty() && f != f.root_path(); f = f.parent_path()) folders.insert(f);
    }
    std::vector<std::string> list(const Path& folder) override {
        std::vector<std::string> out;
        if (crashed) return out;
        for (auto& [p, _] : names)
            if (p.parent_path() == folder) out.push_back(p.filename().string());
        return out;
    }
    // Every file looks old, so the start-of-run sweep takes leftover temporary files.
    std::optional<std::filesystem::file_time_type> modified(const Path& p) override {
        if (!names.count(p)) return std::nullopt;
        return std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    }
    std::uint64_t freeSpace(const Path&) override { return 1ull << 30; }

private:
    [[noreturn]] static void fail(int error, const char* call, const Path& p) {
        throw std::system_error(error, std::generic_category(), std::string(call) + " " + p.string());
    }
    void alive(const char* call) {
        if (crashed) fail(EIO, call, "(crashed)");
    }
    void point(const char* call) {
        alive(call);
        if (crashAt > 0 && ++crashPoints == crashAt) {
            crashed = true;
            fail(EIO, call, "(crash)");
        }
        if (crashAt <= 0) ++crashPoints;
    }

    static bool pick(Mode mode, std::mt19937& rng) {
        if (mode == Mode::Drop) return false;
        if (mode == Mode::Keep) return true;
        return rng() % 2 == 0;
    }

    static std::string contentAfterCrash(const Inode& inode, Mode mode, std::mt19937& rng) {
        const std::string& now = inode.data;
        switch (mode) {
            case Mode::Drop:
                return inode.synced;
            case Mode::Keep:
                return now;
            case Mode::ZeroFill:
                return std::string(now.size(), '\0');
            case Mode::Truncate:
                return now.substr(0, now.empty() ? 0 : rng() % now.size());
            case Mode::RandomBytes: {
                std::string out = now;
                for (std::size_t i = 0; i < out.size(); ++i)
                    if (rng() % 4 == 0) out[i] = static_cast<char>(rng());
                return out;
            }
            case Mode::Mixed: {
                // Sector by sector (8 bytes here), each from the old bytes, the new ones, or zeros.
                std::string out = now;
                for (std::size_t i = 0; i < out.size(); i += 8) {
                    const auto r = rng() % 3;
                    for (std::size_t k = i; k < std::min(out.size(), i + 8); ++k)
                        out[k] = r == 0   ? (k < inode.synced.size() ? inode.synced[k] : '\0')
                                 : r == 1 ? now[k]
                                          : '\0';
                }
                return out;
            }
        }
        return now;
    }
};

}  // namespace persistence_test
