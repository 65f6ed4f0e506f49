#include "persistence/StandaloneSaveFileIO.h"

#include <atomic>
#include <map>
#include <optional>

#include "persistence/SaveFileStorage.h"
#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

namespace VetraUtils::Data {

using platform::storage::Files;

// The layer's writes, shared with the worker threads and the queued completions, which may
// outlive the layer: they report only while it is alive. Touched on the frame thread only; the
// workers just write and post back.
struct StandaloneSaveFileIO::Shared {
    // Valid only while alive is true; finish checks that before each use.
    ISaveFileIO* owner = nullptr;
    bool alive = true;
    // Weak: a completion queued on the frame thread holds this state, so a strong reference back
    // would keep both alive once the engine has gone.
    std::weak_ptr<platform::MainThread> mainThread;
    // Atomic because workers decrement it while the frame thread reads it.
    std::atomic<int> onWorkers{0};

    struct PathState {
        int runningCalls = 0;  // WriteFile calls answered by the running write
        std::optional<std::string> pending;
        // Counts every call waiting for the pending text, including those whose own text was
        // replaced.
        int pendingCalls = 0;
    };
    // An entry exists from the first attempt until the last outcome, retry delays included, so its
    // presence alone means the path is busy.
    std::map<std::filesystem::path, PathState> paths;

    // On the frame thread: the write (a first one or a retry) runs on a thread of the engine,
    // which is current there (its file system and folders) and which waits for it at its end.
    static void attempt(const std::shared_ptr<Shared>& self, std::filesystem::path path, std::string text,
                        int attemptCount) {
        ++self->onWorkers;
        platform::Engine::current().threads().start([self, mainThread = self->mainThread, path = std::move(path),
                                                     text = std::move(text), attemptCount]() mutable {
            bool ok = false;
            try {
                Files::writeAllText(path, text);
                ok = true;
            } catch (...) {
                ok = false;
            }
            if (auto queue = mainThread.lock())
                queue->post([self, path = std::move(path), text = std::move(text), attemptCount, ok]() mutable {
                    attemptDone(self, std::move(path), std::move(text), attemptCount, ok);
                });
            --self->onWorkers;
        });
    }

    static void attemptDone(const std::shared_ptr<Shared>& self, std::filesystem::path path, std::string text,
                            int attemptCount, bool ok) {
        if (ok) return finish(self, path, true);
        // The first attempt carries 0, so the fifth failure makes this 5 and ends the write, after
        // four delays of 0.2 s.
        const int attempts = attemptCount + 1;
        if (attempts >= MAX_RETRIES) return finish(self, path, false);
        if (auto queue = self->mainThread.lock())
            queue->postDelayedRealtime(
                RETRY_DELAY_SECONDS, [self, path = std::move(path), text = std::move(text), attempts]() mutable {
                    attempt(self, std::move(path), std::move(text), attempts);
                });
    }

    static void finish(const std::shared_ptr<Shared>& self, const std::filesystem::path& path, bool ok) {
        auto it = self->paths.find(path);
        if (it == self->paths.end()) return;
        // Taken before the entry is overwritten or erased below.
        const int calls = it->second.runningCalls;
        if (it->second.pending) {
            std::string next = std::move(*it->second.pending);
            it->second.pending.reset();
            it->second.runningCalls = it->second.pendingCalls;
            it->second.pendingCalls = 0;
            // The waiting text starts at 0 and so gets its full number of attempts.
            attempt(self, path, std::move(next), 0);
        } else {
            self->paths.erase(it);
        }
        // Raised after the map is up to date, so a handler may call WriteFile again for this path.
        // alive is checked each round because a handler may destroy the layer. If texts B and C
        // arrive while A is being written, A's outcome is raised once and C's twice.
        for (int i = 0; i < calls && self->alive; ++i) self->owner->FileWriteCompelte.raise(ok);
    }
};

StandaloneSaveFileIO::StandaloneSaveFileIO()
    : StandaloneSaveFileIO(platform::storage::Folders::documents()) {}

StandaloneSaveFileIO::StandaloneSaveFileIO(std::filesystem::path baseFolder)
    : baseFolder_(std::move(baseFolder)), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

// Stops only the reports; running and pending writes still go on.
StandaloneSaveFileIO::~StandaloneSaveFileIO() { shared_->alive = false; }

std::filesystem::path StandaloneSaveFileIO::pathOf(const std::string& folderName,
                                                   const std::string& fileName) const {
    return baseFolder_ / folderName / (fileName + ".sav");
}

bool StandaloneSaveFileIO::writing() const { return !shared_->paths.empty(); }

int StandaloneSaveFileIO::attemptsOnWorkers() const { return shared_->onWorkers.load(); }

bool StandaloneSaveFileIO::SaveFileExists(const std::string& folderName, const std::string& fileName) {
    return Files::exists(pathOf(folderName, fileName));
}

std::string StandaloneSaveFileIO::ReadFile(const std::string& folderName, const std::string& fileName,
                                           bool encrypted) {
    SaveFileStorage::prepare(baseFolder_ / folderName);
    // Reads what is on disk, so a text still being written or waiting is not taken into account.
    return decryptCopy(Files::readAllText(pathOf(folderName, fileName)), encrypted, "Cpuld not parse data");
}

void StandaloneSaveFileIO::WriteFile(const std::string& folderName, const std::string& fileName,
                                     const std::string& data, bool encrypted) {
    const auto folder = baseFolder_ / folderName;
    try {
        Files::createDirectories(folder);
        SaveFileStorage::prepare(folder);
    } catch (...) {
        // Here the failure is reported before WriteFile returns, not through the queue.
        FileWriteCompelte.raise(false);
        return;
    }
    std::string text = encrypted ? crypto.Encrypt(data) : data;
    // Fetched at the first write, and again when the engine it came from has gone.
    if (shared_->mainThread.expired()) shared_->mainThread = platform::Engine::current().mainThread();

    const auto path = pathOf(folderName, fileName);
    // Inserts an entry or finds the existing one in a single step; fresh tells which.
    auto [it, fresh] = shared_->paths.try_emplace(path);
    if (!fresh) {
        // A write of this path is in flight: this text waits, replacing any that waited before.
        it->second.pending = std::move(text);
        ++it->second.pendingCalls;
        return;
    }
    it->second.runningCalls = 1;
    Shared::attempt(shared_, path, std::move(text), 0);
}

}  // namespace VetraUtils::Data
