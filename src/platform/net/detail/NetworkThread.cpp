#include "platform/net/detail/NetworkThread.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::net::detail {

namespace {
// How often the thread looks at every transfer's stop flag and stall timer; between those looks
// it only waits on the multi handle's sockets (a cancellation wakes it at once).
constexpr auto kLookEvery = std::chrono::milliseconds(50);
}  // namespace

NetworkThread::NetworkThread() : curl_(CurlLibrary::get()) {
    multi_ = curl_.multi_init();
    if (!multi_) throw std::runtime_error("libcurl cannot make a transfer set");
    // Many requests to one server share a few connections.
    curl_.multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
    thread_ = std::thread(Engine::bindCurrent([this] { run(); }));
}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_.multi_wakeup(multi_);
    thread_.join();
    curl_.multi_cleanup(multi_);
}

void NetworkThread::submit(RequestOptions options, std::shared_ptr<TransferShared> shared, Done done) {
    Job job;
    job.options = std::move(options);
    job.shared = std::move(shared);
    job.done = std::move(done);
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = incoming_.empty();
        incoming_.push_back(std::move(job));
    }
    // The thread takes the whole queue at each pass: only the first of a burst of requests (a
    // frame that starts a thousand) needs to wake it.
    if (first) curl_.multi_wakeup(multi_);
}

void NetworkThread::refuse(Job& job, const std::exception& e) {
    Response r;
    r.error = e.what();
    try {
        job.done(std::move(r));
    } catch (...) {
        Log::exception(std::current_exception(), "network request");
    }
}

void NetworkThread::wake() {
    lookAtStops_.store(true);
    curl_.multi_wakeup(multi_);
}

void NetworkThread::run() {
    // The running transfers by their easy handle: an ending transfer is found without a search.
    std::unordered_map<CURL*, Job> running;
    auto end = [&](std::unordered_map<CURL*, Job>::iterator at, CURLcode code) {
        Job job = std::move(at->second);
        running.erase(at);
        curl_.multi_remove_handle(multi_, job.transfer->easy());
        Response r = job.transfer->finish(code);
        job.transfer.reset();
        try {
            job.done(std::move(r));
        } catch (...) {
            Log::exception(std::current_exception(), "network request");
        }
    };
    auto lastLook = std::chrono::steady_clock::now();
    std::vector<Job> arrived;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            arrived.swap(incoming_);
        }
        for (auto& job : arrived) {
            try {
                job.transfer = std::make_unique<Transfer>(std::move(job.options), std::move(job.shared));
            } catch (const std::exception& e) {
                refuse(job, e);
                continue;
            }
            CURL* easy = job.transfer->easy();
            curl_.multi_add_handle(multi_, easy);
            running.emplace(easy, std::move(job));
        }
        arrived.clear();
        int stillRunning = 0;
        const auto passBegan = std::chrono::steady_clock::now();
        curl_.multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_.multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            if (auto at = running.find(msg->easy_handle); at != running.end()) end(at, msg->data.result);
        }
        // The stop flags and stall timers are looked at on a timer and when wake() asks, not on
        // every socket event: a pass over every transfer per event made many short requests cost
        // the square of their number.
        auto now = std::chrono::steady_clock::now();
        if (lookAtStops_.exchange(false) || now - lastLook >= kLookEvery) {
            lastLook = now;
            for (auto at = running.begin(); at != running.end();) {
                auto next = std::next(at);
                if (at->second.transfer->mustAbort(now, passBegan)) end(at, CURLE_ABORTED_BY_CALLBACK);
                at = next;
            }
        }
        const auto untilLook = kLookEvery - (std::chrono::steady_clock::now() - lastLook);
        const int waitMs = static_cast<int>(
            std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(untilLook).count()));
        curl_.multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    }
    // Stopped with the engine: the transfers end without reporting (nobody waits any more).
    for (auto& [easy, job] : running) curl_.multi_remove_handle(multi_, easy);
    running.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace platform::net::detail
