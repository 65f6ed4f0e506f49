#include "platform/core/EngineThreads.h"

#include "platform/core/Engine.h"

namespace platform {

void EngineThreads::start(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // Threads that have finished are joined here, so a long run keeps only the running ones.
    std::erase_if(workers_, [](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    ++running_;
    std::thread thread([this, finished, work = std::move(work)] {
        {
            Engine::Scope scope(engine_);
            Engine::guarded("engine thread", work);
        }
        --running_;
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

void EngineThreads::joinAll() {
    for (;;) {  // a thread may start another before it ends
        std::vector<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        if (workers.empty()) return;
        for (auto& w : workers) w.thread.join();
    }
}

}  // namespace platform
