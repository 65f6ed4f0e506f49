// One settings change (set + flush through both layers: the encrypted file replaced atomically,
// then the preference store's row) against the bare minimum of durable work on the same bytes: a
// write + fsync + rename of the file and one SQLite upsert with synchronous=FULL, measured in the
// same run on the same disk. The ratio is the cost of the save-file machinery above the disk's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "Ratios.h"
#include "persistence/Crypto.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/EngineOptions.h"
#include "platform/storage/Folders.h"
#include "platform/time/Clock.h"
#include "startup/ProductConfig.h"

namespace fs = std::filesystem;
using VetraUtils::Data::SaveDataManager;

namespace {

// A scratch folder on the disk the data would live on (the current folder: /tmp may be memory).
struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::current_path() / "bench-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct SettingsRun {
    Scratch scratch;
    std::unique_ptr<platform::Engine> engine = makeEngine(scratch.path);
    SettingsRun() {
        VetraUtils::Data::Crypto::setSaveFileKey("dEm0kEy1");
        auto& config = platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>();
        config.SETTINGS_FILE_NAME = "settings.sav";
    }

    static std::unique_ptr<platform::Engine> makeEngine(const fs::path& data) {
        platform::EngineOptions options;
        options.clock = std::make_shared<platform::FakeClock>();
        options.folders = platform::storage::Folders::under(data);
        return platform::makeEngine(options);
    }
};

void SettingsChange(benchmark::State& state) {
    SettingsRun run;
    auto& settings = SaveDataManager::getInstance();
    int i = 0;
    for (auto _ : state) settings.setSfxVolume((++i & 1) ? 0.25f : 0.75f);
}

void BareWriteAndUpsert(benchmark::State& state) {
    Scratch scratch;
    // The same bytes the settings flushes store, alternating as they do (an upsert of an unchanged
    // value would cost SQLite almost nothing).
    std::string stored[2];
    {
        SettingsRun run;
        auto& settings = SaveDataManager::getInstance();
        for (int k = 0; k < 2; ++k) {
            settings.setSfxVolume(k ? 0.25f : 0.75f);
            stored[k] =
                VetraUtils::Data::Crypto("dEm0kEy1").Encrypt(settings.saveFile().CurSaveFile()->toString());
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open((scratch.path / "preferences.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &upsert, nullptr);
    const auto target = scratch.path / "settings.sav.sav";
    const auto temp = scratch.path / ".settings.sav.sav.tmp";
    int i = 0;
    for (auto _ : state) {
        const std::string& bytes = stored[++i & 1];
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
        sqlite3_bind_text(upsert, 1, "settings.sav", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, bytes.c_str(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert");
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

BENCHMARK(SettingsChange)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BareWriteAndUpsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"settings change / bare write+fsync+rename+upsert", "SettingsChange/real_time", "BareWriteAndUpsert/real_time"}});
}
