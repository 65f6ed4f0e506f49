#include "platform/net/detail/NetworkThread.h"

#include <chrono>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::net::detail {

namespace {
// The longest the thread sleeps between looks at its transfers' stop flags and stall timers.
constexpr int kPollMs = 50;
}  // namespace

NetworkThread::NetworkThread() {
    ensureCurl();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl cannot make a transfer set");
    // Many requests to one server share a few connections.
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
    thread_ = std::thread(Engine::bindCurrent([this] { run(); }));
}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake();
    thread_.join();
    curl_multi_cleanup(multi_);
}

void NetworkThread::submit(const RequestOptions& options, std::shared_ptr<TransferShared> shared, Done done) {
    Job job;
    try {
        job.transfer = std::make_unique<Transfer>(options, std::move(shared));
    } catch (const std::exception& e) {
        Response r;
        r.error = e.what();
        done(std::move(r));
        return;
    }
    job.done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    wake();
}

void NetworkThread::wake() { curl_multi_wakeup(multi_); }

void NetworkThread::run() {
    std::vector<Job> running;
    auto end = [&](std::size_t i, CURLcode code) {
        Job job = std::move(running[i]);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        curl_multi_remove_handle(multi_, job.transfer->easy());
        Response r = job.transfer->finish(code);
        job.transfer.reset();
        try {
            job.done(std::move(r));
        } catch (...) {
            Log::exception(std::current_exception(), "network request");
        }
    };
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            for (auto& job : incoming_) {
                curl_multi_add_handle(multi_, job.transfer->easy());
                running.push_back(std::move(job));
            }
            incoming_.clear();
        }
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < running.size(); ++i)
                if (running[i].transfer->easy() == msg->easy_handle) {
                    end(i, msg->data.result);
                    break;
                }
        }
        auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < running.size();) {
            if (running[i].transfer->mustAbort(now))
                end(i, CURLE_ABORTED_BY_CALLBACK);
            else
                ++i;
        }
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    // Stopped with the engine: the transfers end without reporting (nobody waits any more).
    for (auto& job : running) curl_multi_remove_handle(multi_, job.transfer->easy());
    running.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace platform::net::detail
