// Folders, whole-file writes with atomic replacement, free space and the preference store.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <future>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/ForwardingFileSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"
#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

using namespace platform::storage;
using platform::testing::ScopedDataFolders;
using platform::testing::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Reads through a plain stream and not through Files, so checks of the disk do not lean on the
// code under test. A file that cannot be opened gives an empty text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes straight to the path, with no temporary file and no rename, to put prepared or damaged
// content in place.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because a directory_iterator gives its entries in no fixed order. Hidden files and
// folders are listed too, so a forgotten temporary file shows up.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for its lifetime.
class ScopedEnv {
public:
    // nullopt removes the variable, which differs from setting it to an empty text. The old value
    // is copied before the change, because the pointer from getenv may no longer be valid after
    // setenv.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again and not left empty.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Passes every call to the real file system, records it, and fails the one it is told to.
class RecordingFileSystem final : public platform::testing::ForwardingFileSystem {
public:
    std::vector<std::string> calls;
    // Compared with the noted word as a whole, so it has to be one of these exactly.
    std::string failOn;  // "write", "sync", "close", "rename", "syncFolder"

    // Wraps the real file so that its steps land in the same list as those of the file system, in
    // the order they happen. It keeps a reference to its owner, which must outlive it.
    class File final : public WritableFile {
    public:
        File(RecordingFileSystem& owner, std::unique_ptr<WritableFile> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        void write(std::span<const std::uint8_t> b) override {
            owner_.note("write");
            inner_->write(b);
        }
        void sync() override {
            owner_.note("sync");
            inner_->sync();
        }
        void close() override {
            owner_.note("close");
            inner_->close();
        }

    private:
        RecordingFileSystem& owner_;
        std::unique_ptr<WritableFile> inner_;
    };

    // Records the call before it may throw, so the failed step is in the list as well. Callers run
    // this ahead of the real operation, so a step told to fail never reaches the disk.
    void note(const std::string& call) {
        calls.push_back(call);
        if (call == failOn) throw std::system_error(EIO, std::generic_category(), call);
    }

    // A temporary file is noted as "temp" with the name of its folder, so a test can compare the
    // list without knowing the generated part of the name.
    std::unique_ptr<WritableFile> createExclusive(const fs::path& p) override {
        note("create " + p.parent_path().filename().string() + "/" +
             (Files::isTempFileName(p.filename().string()) ? "temp" : p.filename().string()));
        return std::make_unique<File>(*this, real->createExclusive(p));
    }
    void rename(const fs::path& a, const fs::path& b) override {
        note("rename");
        real->rename(a, b);
    }
    void syncFolder(const fs::path& f) override {
        note("syncFolder");
        real->syncFolder(f);
    }
    // Does not go through note, so failOn cannot stop it and the removal of a temporary file after
    // a failed step still gets through.
    void remove(const fs::path& p) override {
        calls.push_back("remove");
        real->remove(p);
    }

};

}  // namespace

// ---- folders -------------------------------------------------------------------------------------------

TEST(Folders, DataDirPutsAllThreeUnderOneFolder) {
    const auto set = Folders::under("/run/x");
    EXPECT_EQ(set.persistentData, "/run/x");
    EXPECT_EQ(set.documents, "/run/x/Documents");
    EXPECT_EQ(set.appData, "/run/x/AppData");
    // The folders are shared by the whole process, so the set in use is kept here and put back at
    // the end; later tests would otherwise work below /run/x.
    const auto before = Folders::current();
    Folders::useDataDir("/run/x");
    EXPECT_EQ(Folders::persistentData(), "/run/x");
    EXPECT_EQ(Folders::documents(), "/run/x/Documents");
    EXPECT_EQ(Folders::appData(), "/run/x/AppData");
    Folders::use(before);
}

TEST(Folders, FollowTheXdgConventions) {
    ScratchFolder home;
    // Puts HOME in a scratch folder, so the results do not depend on the account that runs the
    // test.
    ScopedEnv h("HOME", home.path().string());
    {
        ScopedEnv d("XDG_DATA_HOME", std::nullopt), c("XDG_CONFIG_HOME", std::nullopt),
            e("XDG_DOCUMENTS_DIR", std::nullopt);
        const auto set = Folders::xdg("demo");
        EXPECT_EQ(set.persistentData, home.path() / ".local/share/demo");
        EXPECT_EQ(set.documents, home.path() / "Documents");
        EXPECT_EQ(set.appData, home.path() / ".config");
        // The documents folder as the user's desktop names it.
        fs::create_directories(home.path() / ".config");
        // The reader has to skip the comment line, take off the quotes and replace $HOME with the
        // value set above.
        spit(home.path() / ".config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        EXPECT_EQ(Folders::xdg("demo").documents, home.path() / "Dokumente");
    }
    {
        // The absolute data path is used, with the name "demo" added. The relative one is passed
        // over, so appData falls back to .config below HOME.
        ScopedEnv d("XDG_DATA_HOME", "/xdg/data"), c("XDG_CONFIG_HOME", "relative/is/ignored");
        const auto set = Folders::xdg("demo");
        EXPECT_EQ(set.persistentData, "/xdg/data/demo");
        EXPECT_EQ(set.appData, home.path() / ".config");
    }
}

// ---- whole files ---------------------------------------------------------------------------------------

TEST(Files, WriteThenReadGivesTheBytesBack) {
    ScratchFolder dir;
    const auto path = dir.path() / "a.sav";
    Files::writeAllText(path, "first");
    EXPECT_EQ(Files::readAllText(path), "first");
    Files::writeAllText(path, "second, longer");
    EXPECT_EQ(Files::readAllText(path), "second, longer");
    // Writing an empty text after a longer one shows that nothing of the old content stays, and
    // that the file remains with length 0 instead of vanishing.
    Files::writeAllText(path, "");
    EXPECT_EQ(Files::readAllText(path), "");
    EXPECT_EQ(Files::length(path), 0u);
    // The length is given because the very first byte is zero. The last two bytes are not valid
    // UTF-8, so they survive only if bytes are passed through unchanged.
    const std::string binary("\0\x01\xFF\xFE", 4);
    Files::writeAllBytes(path, platform::crypto::asBytes(binary));
    EXPECT_EQ(Files::readAllBytes(path), binary);
    EXPECT_EQ(Files::length(path), 4u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.sav"});  // no temporary file stays
}

TEST(Files, ReadAllTextDropsAByteOrderMarkAndReplacesBadBytes) {
    ScratchFolder dir;
    spit(dir.path() / "t",
         "\xEF\xBB\xBF"
         "ăx\x80");
    // The file has seven bytes: three of byte order mark, two for ă, one for x and the stray 0x80.
    // The mark is dropped and the stray byte becomes U+FFFD, written EF BF BD; readAllBytes still
    // gives all seven.
    EXPECT_EQ(Files::readAllText(dir.path() / "t"), "ăx\xEF\xBF\xBD");
    EXPECT_EQ(Files::readAllBytes(dir.path() / "t").size(), 7u);
}

TEST(Files, MissingFiles) {
    ScratchFolder dir;
    EXPECT_FALSE(Files::exists(dir.path() / "none"));
    // A missing file gives no value at all, which keeps it apart from an empty file with length 0.
    EXPECT_FALSE(Files::length(dir.path() / "none"));
    EXPECT_FALSE(Files::length(dir.path()));  // a folder has no length
    EXPECT_THROW(Files::readAllText(dir.path() / "none"), std::system_error);
    // Writing does not create missing folders; createDirectories has to come first, as it does
    // below.
    EXPECT_THROW(Files::writeAllText(dir.path() / "no/such/folder/x", "x"), std::system_error);
    // Removing a file that is not there counts as done and is no error.
    EXPECT_NO_THROW(Files::remove(dir.path() / "none"));
    Files::createDirectories(dir.path() / "no/such/folder");
    EXPECT_NO_THROW(Files::writeAllText(dir.path() / "no/such/folder/x", "x"));
    EXPECT_TRUE(Files::exists(dir.path() / "no/such/folder/x"));
}

TEST(Files, AFifoOrAFolderWhereAFileShouldBeIsRefusedWithoutBlocking) {
    ScratchFolder dir;
    const fs::path fifo = dir.path() / "settings.sav.sav";
    // A plain open of a FIFO for reading waits until someone opens it for writing, and nobody does
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.path() / "folder.sav");
    // From here on the variable fs hides the namespace alias of the same name. fs::path below
    // still works, because a name before :: is looked up only among namespaces and types.
    auto fs = FileSystem::posix();
    for (const fs::path& p : {fifo, dir.path() / "folder.sav"}) {
        SCOPED_TRACE(p.filename().string());
        // Run aside: a read that blocks on the FIFO must not hang the test. Opening the FIFO for
        // writing, should the read be stuck, lets it go.
        auto read = std::async(std::launch::async, [&] {
            try {
                fs->readAll(p);
                return std::string("read");
            } catch (const std::system_error& e) {
                return std::string(e.what());
            }
        });
        const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!answered) {
            // O_NONBLOCK keeps this open from blocking in its turn: with no reader it fails at
            // once, and with a reader stuck in its own open it succeeds and releases it.
            const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
        }
        EXPECT_TRUE(answered) << "the read blocked";
        // Comes after the unblocking, since get waits for the thread to end.
        const std::string outcome = read.get();
        EXPECT_NE(outcome, "read");
        EXPECT_NE(outcome.find(p.string()), std::string::npos) << outcome;
        EXPECT_THROW(fs->openAppend(p), std::system_error);
    }
}

TEST(Files, ReplacementGoesThroughASyncedTemporaryFileInTheSameFolder) {
    ScratchFolder dir;
    auto rec = std::make_shared<RecordingFileSystem>();
    ScopedFileSystem scoped(rec);
    const std::string folder = dir.path().filename().string();
    Files::writeAllText(dir.path() / "s.sav", "text");
    // The order protects the content: the bytes are synced before the rename puts them under the
    // final name, and the folder is synced last so that the rename itself lasts. The temporary
    // file lies in the same folder because a rename cannot cross file systems.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"create " + folder + "/temp", "write", "sync", "close",
                                                    "rename", "syncFolder"}));
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // syncFolder is not in this list, because it comes after the rename, when the new content has
    // already replaced the old.
    for (const char* step : {"write", "sync", "close", "rename"}) {
        ScratchFolder dir;
        const auto path = dir.path() / "s.sav";
        // Written before the recorder is put in place, so this write cannot be made to fail.
        Files::writeAllText(path, "old");
        auto rec = std::make_shared<RecordingFileSystem>();
        rec->failOn = step;
        {
            ScopedFileSystem scoped(rec);
            EXPECT_THROW(Files::writeAllText(path, "new"), std::system_error) << step;
        }
        EXPECT_EQ(slurp(path), "old") << step;
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"s.sav"}) << step;
    }
}

TEST(Files, LeftoverTemporaryFilesAreRemovedAtStart) {
    ScratchFolder dir;
    // The first two names have the form of a temporary file: a leading dot, the target's name, a
    // hexadecimal part and the ending. The other entries only come near it and must stay.
    spit(dir.path() / ".progress.sav.sav.0123456789abcdef.partial-write", "half");
    spit(dir.path() / ".settings.sav.ffff.partial-write", "half");
    spit(dir.path() / "progress.sav.sav", "keep");
    spit(dir.path() / "video.mp4.part", "keep");
    spit(dir.path() / "x.partial-write", "keep: not one of ours");
    fs::create_directories(dir.path() / ".dir.partial-write");
    // A fresh one may be another running instance's write in flight: it stays.
    EXPECT_EQ(Files::removeLeftoverTempFiles(dir.path()), 0);
    // The age is judged by the last write time, so moving it back five minutes makes both files
    // look abandoned without any waiting.
    for (const char* name :
         {".progress.sav.sav.0123456789abcdef.partial-write", ".settings.sav.ffff.partial-write"})
        fs::last_write_time(dir.path() / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    EXPECT_EQ(Files::removeLeftoverTempFiles(dir.path()), 2);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".dir.partial-write", "progress.sav.sav",
                                                             "video.mp4.part", "x.partial-write"}));
    // A folder that does not exist has nothing to remove and is no error.
    EXPECT_EQ(Files::removeLeftoverTempFiles(dir.path() / "missing"), 0);
}

TEST(Files, TheSweepSparesWritesInFlight) {
    ScratchFolder dir;
    // A file system whose sync runs the sweep, as a start-up racing a write would.
    class SweepingFileSystem final : public platform::testing::ForwardingFileSystem {
    public:
        explicit SweepingFileSystem(fs::path d) : dir(std::move(d)) {}
        fs::path dir;
        // -1 means that the sweep never ran, which keeps that case apart from a sweep that removed
        // nothing.
        int removed = -1;
        struct File final : WritableFile {
            SweepingFileSystem& o;
            std::unique_ptr<WritableFile> inner;
            File(SweepingFileSystem& owner, std::unique_ptr<WritableFile> f)
                : o(owner), inner(std::move(f)) {}
            void write(std::span<const std::uint8_t> b) override { inner->write(b); }
            // At this moment the content is complete but still under its temporary name, as the
            // rename comes later, so the sweep meets the very file being written.
            void sync() override {
                inner->sync();
                // An age limit of zero takes away the protection that a fresh file has, so it can
                // be spared only because its write is known to be in flight.
                o.removed = Files::removeLeftoverTempFiles(o.dir, std::chrono::seconds(0));
            }
            void close() override { inner->close(); }
        };
        std::unique_ptr<WritableFile> createExclusive(const fs::path& p) override {
            return std::make_unique<File>(*this, real->createExclusive(p));
        }
    };
    auto sweeping = std::make_shared<SweepingFileSystem>(dir.path());
    {
        ScopedFileSystem scoped(sweeping);
        Files::writeAllText(dir.path() / "a", "content");
    }
    EXPECT_EQ(sweeping->removed, 0);
    // Had the sweep taken the temporary file, the rename would have found nothing to move.
    EXPECT_EQ(slurp(dir.path() / "a"), "content");
}

TEST(Files, FreeSpaceIsAvailableBlocksTimesFragmentSize) {
    ScratchFolder dir;
    struct statvfs st;
    ASSERT_EQ(statvfs(dir.path().c_str(), &st), 0);
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The cast comes
    // before the product so that it is computed in 64 bits.
    const std::uint64_t expected = static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
    const std::uint64_t got = Files::freeSpace(dir.path());
    EXPECT_GT(got, 0u);
    // Other programs write meanwhile; the two readings are close, not equal.
    const std::uint64_t diff = got > expected ? got - expected : expected - got;
    // The smaller reading is taken from the larger one, since unsigned values would wrap below
    // zero. 64u << 20 allows a gap of 64 MiB.
    EXPECT_LT(diff, 64u << 20);
    EXPECT_THROW(Files::freeSpace(dir.path() / "missing"), std::system_error);
}

// ---- preference store
// --------------------------------------------------------------------------------------

TEST(PreferenceStore, KeepsTextsUnderKeys) {
    ScopedDataFolders folders;
    EXPECT_FALSE(PreferenceStore::hasKey("progress.sav"));
    EXPECT_EQ(PreferenceStore::getString("progress.sav", "none"), "none");
    PreferenceStore::setString("progress.sav", "abc");
    PreferenceStore::save();
    EXPECT_TRUE(PreferenceStore::hasKey("progress.sav"));
    EXPECT_EQ(PreferenceStore::getString("progress.sav"), "abc");
    PreferenceStore::setString("progress.sav", "def");
    EXPECT_EQ(PreferenceStore::find("progress.sav"), "def");
    // An empty text is a stored value: the key exists and find gives an empty text, not the
    // absence of one.
    PreferenceStore::setString("empty", "");
    EXPECT_TRUE(PreferenceStore::hasKey("empty"));
    EXPECT_EQ(PreferenceStore::find("empty"), "");
    // 26 is the length in bytes: ș and ț take two each, and the zero byte counts as one. Without
    // it the text would end at the zero, and the test would not show that the store keeps what
    // follows.
    const std::string odd("șț value \n with \0 inside", 26);
    PreferenceStore::setString("ăâî key", odd);
    EXPECT_EQ(PreferenceStore::find("ăâî key"), odd);
    PreferenceStore::deleteKey("progress.sav");
    EXPECT_FALSE(PreferenceStore::hasKey("progress.sav"));
    PreferenceStore::deleteAll();
    EXPECT_FALSE(PreferenceStore::hasKey("empty"));
    EXPECT_EQ(PreferenceStore::databasePath(), folders.persistentData() / "preferences.db");
}

TEST(PreferenceStore, ValuesAreOnDiskAtOnceInTheDocumentedTable) {
    // Needs the sqlite3 program; where it is missing the test fails here and is not skipped.
    ASSERT_TRUE(platform::testing::commandAvailable("sqlite3"));
    ScopedDataFolders folders;
    // save() is not called, so setString alone must make the value visible to another program.
    PreferenceStore::setString("settings.sav", "VGhlIHN0b3JlZCB0ZXh0");
    // Another program sees the value while the store is still open.
    const auto db = (folders.persistentData() / "preferences.db").string();
    auto r =
        platform::testing::runCommand({"sqlite3", db, "SELECT value FROM prefs WHERE key = 'settings.sav';"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "VGhlIHN0b3JlZCB0ZXh0\n");
    r = platform::testing::runCommand({"sqlite3", db, ".schema prefs"});
    // The definition is compared letter by letter, so a change to the table has to be made here
    // too.
    EXPECT_EQ(r.out, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);\n");
    // And a new connection after closing.
    PreferenceStore::close();
    // Nothing reopens the store by hand; the first use after close has to do it.
    EXPECT_EQ(PreferenceStore::find("settings.sav"), "VGhlIHN0b3JlZCB0ZXh0");
}

TEST(PreferenceStore, FollowsThePersistentDataFolder) {
    ScopedDataFolders a;
    PreferenceStore::setString("k", "in a");
    {
        // While b lives, the persistent folder is another one, and the store must switch to the
        // database there. When b ends, the folder of a is in force again, and its value must still
        // be found.
        ScopedDataFolders b;
        EXPECT_FALSE(PreferenceStore::hasKey("k"));
        PreferenceStore::setString("k", "in b");
    }
    EXPECT_EQ(PreferenceStore::find("k"), "in a");
}

TEST(PreferenceStore, ADamagedDatabaseIsMovedAsideAndReplaced) {
    ScopedDataFolders folders;
    fs::create_directories(folders.persistentData());
    // An SQLite database begins with a fixed header, so these bytes cannot be taken for one.
    spit(folders.persistentData() / "preferences.db", std::string(4096, 'x'));
    platform::ScopedLogCapture log;
    // The damage comes to light on this first use; the same call has to move the file aside, start
    // a new database and still store the value.
    PreferenceStore::setString("k", "v");
    EXPECT_EQ(PreferenceStore::find("k"), "v");
    EXPECT_TRUE(log->contains(platform::LogLevel::Warning, "was damaged"));
    // The damaged bytes are kept unchanged beside the new database and not deleted.
    EXPECT_EQ(slurp(folders.persistentData() / "preferences.db.corrupt"), std::string(4096, 'x'));
}

TEST(PreferenceStore, IsSafeAcrossThreads) {
    ScopedDataFolders folders;
    std::vector<std::thread> threads;
    // Each thread writes 0 to 9 to a key of its own, so the last value is "9" however the threads
    // interleave. t is captured by copy because the loop goes on changing it while the threads
    // run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 10; ++i)
                PreferenceStore::setString("t" + std::to_string(t), std::to_string(i));
        });
    // All writes must be finished before the values are read, and a thread destroyed without a
    // join would end the program.
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(PreferenceStore::find("t" + std::to_string(t)), "9");
}
