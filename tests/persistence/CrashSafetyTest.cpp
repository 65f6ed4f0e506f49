// Crash safety of the save files, tested two ways:
//  (a) a child process that changes settings in a loop is killed with SIGKILL at random moments;
//      no copy is ever left that fails to read, and the value read back is the last one the child
//      reported as set, or the one it was setting;
//  (b) a crash-simulating file system under the save code stops the machine at the Nth write,
//      fsync, rename or folder fsync and drops, keeps or garbles every change not yet synced;
//      loading afterwards gives the old or the new content, never garbage.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "CrashSimFileSystem.h"
#include "PersistenceFixture.h"
#include "persistence/AndroidSaveFileIO.h"
#include "persistence/FallbackSaveFileIO.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveFile.h"
#include "platform/core/SceneObject.h"
#include "platform/json/JsonParser.h"
#include "platform/storage/Files.h"
#include "startup/ProductConfig.h"

extern char** environ;

using namespace VetraUtils::Data;
using namespace persistence_test;

namespace {

constexpr const char* kChildEnv = "MAGAZINE_CRASH_CHILD_DIR";

std::vector<std::unique_ptr<ISaveFileIO>> fileLayerOnly() {
    std::vector<std::unique_ptr<ISaveFileIO>> layers;
    layers.push_back(std::make_unique<AndroidSaveFileIO>());
    return layers;
}

// A started copy of this test program running the child test, its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;

    explicit Child(const fs::path& dir) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        const std::string filter = "--gtest_filter=CrashSafetyChild.ChangesSettingsInALoop";
        std::string self = fs::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kChildEnv) + "=" + dir.string());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) ::close(out);
    }

    // Reads what arrives within `ms`; false at the end of the output.
    bool read(int ms, std::string& into) {
        pollfd p{out, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(out, buf, sizeof buf);
        if (n <= 0) return false;
        into.append(buf, static_cast<std::size_t>(n));
        return true;
    }
};

// The highest "ack N" line in the child's output; 0 when there is none.
int lastAck(const std::string& output) {
    int last = 0;
    for (std::size_t at = output.find("ack "); at != std::string::npos; at = output.find("ack ", at + 1)) {
        if (at > 0 && output[at - 1] != '\n') continue;
        const auto end = output.find('\n', at);
        if (end == std::string::npos) break;  // a line being written when the child died
        last = std::max(last, std::stoi(output.substr(at + 4, end - at - 4)));
    }
    return last;
}

}  // namespace

// The child of CrashSafety.ASigkilledWriterNeverLeavesAnUnreadableCopy; skipped on its own.
TEST(CrashSafetyChild, ChangesSettingsInALoop) {
    const char* dir = std::getenv(kChildEnv);
    if (!dir) GTEST_SKIP() << "runs only as the child of the SIGKILL test";
    platform::testing::Harness h(
        {.product = "content/demo", .dataDir = dir, .atStart = [] { Crypto::setSaveFileKey(kKey); }});
    auto& config = platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>();
    config.SETTINGS_FILE_NAME = "settings.sav";
    auto& settings = SaveDataManager::getInstance();
    int n = 0;
    settings.GetCustom("COUNTER", n);
    const pid_t parent = getppid();
    const auto started = std::chrono::steady_clock::now();
    while (getppid() == parent && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        ++n;
        settings.SetCustom("COUNTER", n);
        settings.setSfxVolume(static_cast<float>(n % 100) / 100.0f);
        dprintf(1, "ack %d\n", n);
    }
}

TEST(CrashSafety, ASigkilledWriterNeverLeavesAnUnreadableCopy) {
    platform::testing::ScratchFolder dir;
    std::mt19937 rng(20240601);
    Crypto::setSaveFileKey(kKey);
    int kills = 0;
    for (int round = 0; round < 20; ++round) {
        std::string output;
        {
            Child child(dir.path());
            ASSERT_GT(child.pid, 0);
            // Wait for the first change, then let it run for a random moment.
            for (int i = 0; i < 500 && lastAck(output) == 0; ++i)
                ASSERT_TRUE(child.read(20, output)) << output;
            ASSERT_GT(lastAck(output), 0) << output;
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 40000);
            while (std::chrono::steady_clock::now() < until) child.read(1, output);
            ::kill(child.pid, SIGKILL);
            while (child.read(100, output)) {
            }
            int status = 0;
            waitpid(child.pid, &status, 0);
            child.pid = -1;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
        }
        const int acked = lastAck(output);
        platform::testing::ScopedDataFolders folders(dir.path());
        AndroidSaveFileIO file;
        FallbackSaveFileIO prefs;
        for (ISaveFileIO* layer : std::initializer_list<ISaveFileIO*>{&file, &prefs}) {
            SCOPED_TRACE(std::string(layer->typeName()) + ", round " + std::to_string(round));
            ASSERT_TRUE(layer->SaveFileExists("demo", "settings.sav"));
            std::string text;
            ASSERT_NO_THROW(text = layer->ReadFile("demo", "settings.sav", true));
            auto doc = platform::json::parse(text);
            ASSERT_TRUE(doc->isObject());
            const int stored = (*doc)["COUNTER"].asInt();
            EXPECT_TRUE(stored == acked || stored == acked + 1)
                << "stored " << stored << ", last set " << acked;
        }
    }
    EXPECT_EQ(kills, 20);
}

// ---- simulated crashes -------------------------------------------------------------------------------

namespace {

using Mode = CrashSimFileSystem::Mode;

struct Outcome {
    bool readable = false;
    std::string value;
};

class SimulatedCrash : public PersistenceTest {
protected:
    const std::string kOld = "old";
    const std::string kNew = "new";
    const std::string kFiller = std::string(200, 'f');  // enough bytes for garbling to matter

    // Writes the old content, then crashes at crash point `n` of the flush of the new content,
    // restarts on the disk the crash left and reads the file again.
    Outcome crashAndReload(int n, Mode mode, std::mt19937& rng, std::size_t* leftovers = nullptr) {
        auto sim = std::make_shared<CrashSimFileSystem>();
        restart();
        {
            platform::storage::ScopedFileSystem scoped(sim);
            SaveFile file("demo", "s", false, false, nullptr, false, fileLayerOnly());
            file["A"].setValue(kOld);
            file.Flush();
            sim->crashAt = sim->crashPoints + n;
            file["A"].setValue(kNew);
            file["B"].setValue(kFiller);
            file.Flush();
        }
        auto disk = sim->recover(mode, rng);
        restart();
        platform::storage::ScopedFileSystem scoped(disk);
        log.clear();
        SaveFile again("demo", "s", false, false, nullptr, false, fileLayerOnly());
        Outcome outcome;
        outcome.readable = !again.IsNewSaveFile() && log.count("Failed to read SaveFile") == 0;
        outcome.value = again["A"].value();
        if (outcome.value == kNew) {
            EXPECT_EQ(again["B"].value(), kFiller);
        }
        if (leftovers) {
            *leftovers = 0;
            for (const auto& name : disk->list(data()))
                if (platform::storage::Files::isTempFileName(name)) ++*leftovers;
        }
        return outcome;
    }
};

}  // namespace

TEST_F(SimulatedCrash, AnyCrashPointOfAFlushLeavesTheOldOrTheNewContent) {
    std::mt19937 rng(7);
    int oldSeen = 0, newSeen = 0;
    // One flush of the file layer has four crash points: write, fsync, rename, folder fsync.
    for (int n = 1; n <= 5; ++n) {
        for (Mode mode :
             {Mode::Drop, Mode::Keep, Mode::ZeroFill, Mode::Truncate, Mode::RandomBytes, Mode::Mixed}) {
            for (int seed = 0; seed < 12; ++seed) {
                SCOPED_TRACE("crash point " + std::to_string(n) + ", mode " +
                             std::to_string(static_cast<int>(mode)));
                std::size_t leftovers = 99;
                const Outcome o = crashAndReload(n, mode, rng, &leftovers);
                ASSERT_TRUE(o.readable);
                ASSERT_TRUE(o.value == kOld || o.value == kNew) << o.value;
                (o.value == kOld ? oldSeen : newSeen)++;
                EXPECT_EQ(leftovers, 0u);  // the restart swept the half-written temporary file
                if (n == 5) {
                    EXPECT_EQ(o.value, kNew);  // no crash inside the flush
                }
                if (n <= 2) {
                    EXPECT_EQ(o.value, kOld);  // crashed before the rename
                }
            }
        }
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

TEST_F(SimulatedCrash, TheSimulatorCatchesAWriteInPlace) {
    // The same crashes against a plain in-place rewrite (no temporary file, no fsync before the
    // name is reused) do leave garbage: the test above has teeth.
    std::mt19937 rng(11);
    int garbage = 0;
    const auto target = data() / "s.sav";
    const std::string oldText = encrypt(R"({"A":"old"})");
    const std::string newText = encrypt(R"({"A":"new", "B":")" + kFiller + R"("})");
    for (int n = 1; n <= 3; ++n) {
        for (Mode mode : {Mode::Keep, Mode::ZeroFill, Mode::Truncate, Mode::RandomBytes}) {
            auto sim = std::make_shared<CrashSimFileSystem>();
            sim->createDirectories(data());
            auto first = sim->createExclusive(target);
            first->write(platform::crypto::asBytes(oldText));
            first->sync();
            first->close();
            sim->syncFolder(data());
            sim->crashAt = sim->crashPoints + n;
            try {
                sim->remove(target);
                auto f = sim->createExclusive(target);
                f->write(platform::crypto::asBytes(newText));
                f->sync();
                f->close();
                sim->syncFolder(data());
            } catch (const std::system_error&) {
            }
            auto disk = sim->recover(mode, rng);
            try {
                const auto doc = platform::json::parse(decrypt(disk->readAll(target)));
                if (!doc->isObject()) ++garbage;
            } catch (...) {
                ++garbage;
            }
        }
    }
    EXPECT_GT(garbage, 0);
}

TEST_F(SimulatedCrash, ZeroFilledAndTruncatedCopiesFallBackToTheOtherLayer) {
    // With both layers, a file copy garbled by a crash is replaced by the preference store's.
    std::mt19937 rng(5);
    for (Mode mode : {Mode::ZeroFill, Mode::Truncate}) {
        auto sim = std::make_shared<CrashSimFileSystem>();
        restart();
        {
            platform::storage::ScopedFileSystem scoped(sim);
            SaveFile file("demo", "both", false, false, nullptr, false);
            file["A"].setValue(kOld);
            file.Flush();
        }
        // Garble the (synced) file copy as a disk that lied about its fsync would.
        auto disk = sim->recover(Mode::Keep, rng);
        auto& inode = *disk->names.at(AndroidSaveFileIO::pathOf("both"));
        inode.data = mode == Mode::ZeroFill ? std::string(inode.data.size(), '\0') : inode.data.substr(0, 9);
        restart();
        platform::storage::ScopedFileSystem scoped(disk);
        log.clear();
        SaveFile again("demo", "both", false, false, nullptr, false);
        EXPECT_FALSE(again.IsNewSaveFile());
        EXPECT_EQ(again["A"].value(), kOld);
        EXPECT_EQ(log.count("Failed to read SaveFile both using AndroidSaveFileIO."), 1u);
    }
}
