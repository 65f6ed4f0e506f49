#pragma once
// Worker threads owned by the running engine: each gets a stop flag, which the engine sets when
// it ends; it then waits for every thread. Work must watch the flag (the blocking client does
// when handed it), so that quitting, or a test's end, never waits long.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net {

class WorkerThreads {
public:
    // The running engine's threads. Frame thread only.
    static WorkerThreads& current();

    // Runs work on a new thread.
    void start(std::function<void(const std::atomic<bool>& stop)> work);

    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::atomic<bool> stop_ = false;
    std::vector<Worker> workers_;
};

}  // namespace platform::net
