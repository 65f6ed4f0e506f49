#pragma once
// The engine's network thread: one libcurl multi handle that runs every WebRequest of the
// engine side by side and hands each outcome to a callback on the thread (engine-internal).
// Made on the first request; its destructor stops the running transfers and joins the thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/Request.h"
#include "platform/net/detail/Transfer.h"

namespace platform::net::detail {

class NetworkThread {
public:
    using Done = std::function<void(Response)>;

    NetworkThread();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Queues a transfer; `done` runs on the network thread when it has ended.
    void submit(RequestOptions options, std::shared_ptr<TransferShared> shared, Done done);
    // Makes the thread look at its transfers' stop flags now (a cancellation).
    void wake();

private:
    // A request as queued, then as running: its transfer is made on the network thread, which
    // also ends it, so the easy handle's memory is taken and given back by one thread (made on the
    // frame thread and freed here, each of a thousand handles crossed between the two threads'
    // allocator arenas).
    struct Job {
        RequestOptions options;
        std::shared_ptr<TransferShared> shared;
        std::unique_ptr<Transfer> transfer;
        Done done;
    };
    void run();
    // Ends a job whose transfer could not be made, reporting why.
    static void refuse(Job& job, const std::exception& e);

    const CurlLibrary& curl_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<Job> incoming_;
    bool stop_ = false;
    // Set by wake(): the next pass looks at every transfer's stop flag, not only the timed one.
    std::atomic<bool> lookAtStops_ = false;
    std::thread thread_;
};

}  // namespace platform::net::detail
