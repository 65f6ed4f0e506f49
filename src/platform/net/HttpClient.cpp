/*
 * Drives one HTTP exchange on the calling thread through a libcurl multi handle holding a single
 * easy handle. Each pass moves data, looks for a completion message, asks the transfer whether to
 * abort, then waits briefly. Completion and abort both detach the easy handle before
 * Transfer::finish makes the Response.
 */
#include "platform/net/HttpClient.h"

#include <chrono>
#include <memory>

#include "platform/net/detail/Transfer.h"

namespace platform::net {

namespace {
constexpr int kPollMs = 50;

struct Multi {
    explicit Multi(const detail::CurlLibrary& c) : curl(c), handle(c.multi_init()) {}
    ~Multi() {
        if (handle) curl.multi_cleanup(handle);
    }
    const detail::CurlLibrary& curl;
    CURLM* handle;
};
}  // namespace

Response HttpClient::perform(const RequestOptions& options, const std::atomic<bool>* cancel) {
    // A transfer set of its own, so that the stop flag and the stall timer are looked at
    // between short waits, whatever the server does.
    std::unique_ptr<detail::Transfer> transfer;
    try {
        transfer = std::make_unique<detail::Transfer>(options, std::make_shared<detail::TransferShared>());
    } catch (const std::exception& e) {
        Response r;
        r.error = e.what();
        return r;
    }
    transfer->externalCancel = cancel;
    const detail::CurlLibrary& curl = transfer->curl();
    // Declared after transfer, so destroyed before it: multi_cleanup runs while the transfer that
    // supplied curl still exists.
    Multi multi(curl);
    if (!multi.handle) {
        Response r;
        r.error = "libcurl cannot make a transfer set";
        return r;
    }
    curl.multi_add_handle(multi.handle, transfer->easy());
    for (;;) {
        int running = 0;
        const auto passBegan = std::chrono::steady_clock::now();
        curl.multi_perform(multi.handle, &running);
        int left = 0;
        // Tested before mustAbort, so an exchange that completes in the same pass as a
        // cancellation keeps its own result.
        if (CURLMsg* msg = curl.multi_info_read(multi.handle, &left); msg && msg->msg == CURLMSG_DONE) {
            CURLcode code = msg->data.result;
            curl.multi_remove_handle(multi.handle, transfer->easy());
            return transfer->finish(code);
        }
        if (transfer->mustAbort(std::chrono::steady_clock::now(), passBegan)) {
            curl.multi_remove_handle(multi.handle, transfer->easy());
            return transfer->finish(CURLE_ABORTED_BY_CALLBACK);
        }
        // Socket activity ends this wait early; a silent server delays the next mustAbort check by
        // about 50 ms.
        curl.multi_poll(multi.handle, nullptr, 0, kPollMs, nullptr);
    }
}

}  // namespace platform::net
