#pragma once
// Threads an engine owns, for work that leaves the frame thread (a service's start, a file
// write): the engine is current on each while it runs, and the engine waits for every one when
// it ends, after its objects are destroyed (so the writes their ends start are finished) and
// before its systems and its state go (so no thread outlives what it uses).
//
//   engine.threads().start([] { Files::writeAllText(path, text); });
//
// Work hands its results to the frame thread through the engine's main-thread queue; anything
// it throws is logged as an exception.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Engine;

class EngineThreads {
public:
    explicit EngineThreads(Engine& engine) : engine_(engine) {}
    ~EngineThreads() { joinAll(); }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

    // Runs work on a new thread. Any thread.
    void start(std::function<void()> work);
    // Waits for every thread started so far (the engine's end).
    void joinAll();
    // The threads still running. Any thread.
    int running() const { return running_.load(); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    Engine& engine_;
    std::mutex mutex_;
    std::vector<Worker> workers_;
    std::atomic<int> running_ = 0;
};

}  // namespace platform
