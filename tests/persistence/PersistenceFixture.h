#pragma once
// What the persistence tests share: a headless engine on a fresh data folder, the save-file key,
// and helpers that read the stored copies the way the openssl command line would.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "persistence/Crypto.h"
#include "platform/core/Engine.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace persistence_test {

namespace fs = std::filesystem;

inline constexpr const char* kKey = "dEm0kEy1";  // the demo product's key
inline constexpr const char* kKeyHex = "64456d306b457931";

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The stored text of a copy, decrypted by the openssl command line.
inline std::string opensslDecrypt(const std::string& base64) {
    auto r = platform::testing::runCommand({"openssl", "enc", "-d", "-des-cbc", "-K", kKeyHex, "-iv", kKeyHex,
                                            "-a", "-A", "-provider", "legacy", "-provider", "default"},
                                           base64);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

inline std::string encrypt(const std::string& text) { return VetraUtils::Data::Crypto(kKey).Encrypt(text); }
inline std::string decrypt(const std::string& text) { return VetraUtils::Data::Crypto(kKey).Decrypt(text); }

// The message of what `f` throws, or "(no error)".
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

class PersistenceTest : public ::testing::Test {
protected:
    // The program started again on the same data folder: a new engine, with nothing of the
    // last one's state.
    void restart() { h.restart(); }

    fs::path data() const { return folders.persistentData; }
    fs::path fileCopy(const std::string& name) const { return data() / (name + ".sav"); }
    // The JSON text of a save file's file copy and of its preference-store copy.
    std::string fileText(const std::string& name) const { return decrypt(slurp(fileCopy(name))); }
    std::string prefText(const std::string& name) const {
        return decrypt(platform::storage::PreferenceStore::getString(name));
    }
    bool hasPref(const std::string& name) const { return platform::storage::PreferenceStore::hasKey(name); }

    // Steps frames, giving worker threads a moment of real time between them, until `done`.
    bool pump(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.step();
        }
        return done();
    }
    double realNow() { return platform::Engine::current().time().realtimeSinceStartup(); }

    // Every run of the program under test starts with the demo product's save-file key.
    platform::testing::Harness h{{.atStart = [] { VetraUtils::Data::Crypto::setSaveFileKey(kKey); }}};
    // The harness's folders, under its data folder (as --data-dir puts them).
    const platform::storage::FolderSet folders = platform::storage::Folders::under(h.dataDir());
    platform::CaptureSink& log = h.log();
};

}  // namespace persistence_test
