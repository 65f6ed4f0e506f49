// Save files when a layer fails: a locked or busy preference store, a damaged copy beside a good
// one, a store that cannot be opened.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "PersistenceFixture.h"
#include "persistence/AndroidSaveFileIO.h"
#include "persistence/FallbackSaveFileIO.h"
#include "persistence/SaveFile.h"

using namespace VetraUtils::Data;
using namespace persistence_test;
using platform::storage::PreferenceStore;

namespace {

// Another process's connection to the preference store holding an exclusive transaction, so
// neither reads nor writes of this process get through until it is released.
class StoreLock {
public:
    explicit StoreLock(const fs::path& db) {
        if (sqlite3_open(db.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
        char* error = nullptr;
        if (sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << (error ? error : "BEGIN EXCLUSIVE failed");
            sqlite3_free(error);
        }
    }
    ~StoreLock() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

std::unique_ptr<SaveFile> open(const std::string& name) {
    return std::make_unique<SaveFile>("demo", name, false, false, nullptr, false);
}

using StorageFaults = PersistenceTest;

}  // namespace

TEST_F(StorageFaults, ALockedStoreBesideADamagedFileIsNotTakenForAMissingCopy) {
    {
        auto file = open("s");
        (*file)["A"].setInt(7);
        file->Flush();
    }
    const std::string damaged = "damaged!";
    spit(fileCopy("s"), damaged);
    {
        StoreLock lock(PreferenceStore::databasePath());
        log.clear();
        auto file = open("s");
        // Nothing could be read: the defaults are kept in memory and written nowhere.
        EXPECT_TRUE(file->IsNewSaveFile());
        EXPECT_FALSE(file->HasFlag("A"));
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Failed to read SaveFile s using FallbackSaveFileIO."));
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "kept in memory"));
        // Neither the damaged file nor the store that could not be read is written in this run,
        // not even once the store is free again.
        lock.release();
        (*file)["B"].setInt(1);
        file->Flush();
        EXPECT_EQ(slurp(fileCopy("s")), damaged);
    }
    // The next start reads the child's settings from the store again.
    auto file = open("s");
    EXPECT_FALSE(file->IsNewSaveFile());
    EXPECT_EQ((*file)["A"].asInt(), 7);
}

TEST_F(StorageFaults, ADamagedCopyIsRewrittenFromTheGoodOne) {
    {
        auto file = open("s");
        (*file)["A"].setInt(7);
        file->Flush();
    }
    for (const std::string& bad : {std::string("damaged!"), std::string()}) {
        if (bad.empty())
            fs::remove(fileCopy("s"));
        else
            spit(fileCopy("s"), bad);
        log.clear();
        auto file = open("s");
        EXPECT_EQ((*file)["A"].asInt(), 7);
        EXPECT_EQ(fileText("s"), R"({"A":"7"})");
        EXPECT_TRUE(log.contains(platform::LogLevel::Info,
                                 "Restored the copy of SaveFile s in AndroidSaveFileIO from FallbackSaveFileIO."));
    }
}

TEST_F(StorageFaults, TheFrameThreadDoesNotWaitOnABusyStore) {
    PreferenceStore::setString("k", "old");
    StoreLock lock(PreferenceStore::databasePath());
    std::atomic<bool> released{false};
    // The other process lets go after two seconds at the latest; a store that waited that long
    // would see its write go through.
    auto holder = std::async(std::launch::async, [&] {
        for (int i = 0; i < 200 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lock.release();
    });
    EXPECT_THROW(PreferenceStore::setString("k", "new"), PreferenceStore::Busy);
    EXPECT_THROW((void)PreferenceStore::find("k"), PreferenceStore::Busy);
    released = true;
    holder.wait();
    EXPECT_EQ(PreferenceStore::find("k"), "old");
}

TEST_F(StorageFaults, AWriteToABusyStoreIsRetriedOnLaterFrames) {
    FallbackSaveFileIO layer;
    std::vector<bool> outcomes;
    layer.FileWriteCompelte.add([&](bool ok) { outcomes.push_back(ok); });
    layer.WriteFile("demo", "s", R"({"A":"1"})", true);
    auto lock = std::make_unique<StoreLock>(PreferenceStore::databasePath());
    layer.WriteFile("demo", "s", R"({"A":"2"})", true);
    layer.WriteFile("demo", "s", R"({"A":"3"})", true);  // replaces the text waiting for its retry
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    h.step();
    lock.reset();
    EXPECT_TRUE(pump([&] { return outcomes.size() == 3; }, 2000));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(prefText("s"), R"({"A":"3"})");
}

TEST_F(StorageFaults, AStoreThatCannotBeOpenedLeaksNoConnection) {
    PreferenceStore::close();
    fs::create_directories(PreferenceStore::databasePath());  // a folder where the database should be
    EXPECT_THROW(PreferenceStore::setString("k", "v"), std::runtime_error);
    const auto before = sqlite3_memory_used();
    for (int i = 0; i < 20; ++i) {
        EXPECT_THROW((void)PreferenceStore::find("k"), std::runtime_error);
        PreferenceStore::close();
    }
    EXPECT_EQ(sqlite3_memory_used(), before);
}
