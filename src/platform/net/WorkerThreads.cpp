/*
 * Runs each piece of work on its own thread, joins finished threads whenever another starts, and
 * on destruction raises the shared stop flag and joins the rest.
 */
#include "platform/net/WorkerThreads.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::net {

WorkerThreads& WorkerThreads::current() { return currentContext().get<WorkerThreads>(); }

void WorkerThreads::start(std::function<void(const std::atomic<bool>& stop)> work) {
    std::lock_guard lock(mutex_);
    // Threads that have finished are joined here, so a long run keeps only the running ones.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            // The flag is set as the thread's last step, so this join hardly waits.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread(Engine::bindCurrent([this, finished, work = std::move(work)] {
        try {
            work(stop_);
        } catch (...) {
            // An exception leaving a thread's function would terminate the process.
            Log::exception(std::current_exception(), "worker thread");
        }
        finished->store(true);
    }));
    workers_.push_back({std::move(thread), finished});
}

WorkerThreads::~WorkerThreads() {
    // Set before the joins, or work watching it would never return.
    stop_ = true;
    std::lock_guard lock(mutex_);
    for (auto& w : workers_) w.thread.join();
}

}  // namespace platform::net
