#pragma once
// Hands work from worker threads to the frame loop, which runs it once per frame.
// Thread-safe; worker threads keep it through a shared pointer, so it outlives the engine
// for them.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class MainThread {
public:
    // The calling thread becomes the main (frame) thread.
    MainThread() : owner_(std::this_thread::get_id()) {}

    // Runs the task on the frame thread during the next frame. Any thread.
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Runs the task on the frame thread no earlier than `realSeconds` from now on the engine's
    // real clock. Any thread.
    void postDelayedRealtime(double realSeconds, std::function<void()> task) {
        std::lock_guard lock(mutex_);
        delayed_.push_back({realSeconds, -1, std::move(task)});
    }
    // Whether the calling thread is the frame thread. Any thread.
    bool isMainThread() const { return std::this_thread::get_id() == owner_; }

private:
    friend class Engine;
    struct Delayed {
        double delay;
        double due;  // set by the frame loop when it first sees the task
        std::function<void()> task;
    };
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<Delayed> delayed_;
    std::thread::id owner_;
};

}  // namespace platform
