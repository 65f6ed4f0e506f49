#pragma once
// One libcurl exchange configured by the platform's rules (verification on, http and https
// only, time-outs), shared by the blocking client and the network thread (engine-internal).


#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "platform/net/Request.h"
#include "platform/net/detail/CurlLibrary.h"

namespace platform::net::detail {

// What a request shares with the thread that runs it.
struct TransferShared {
    std::atomic<std::int64_t> received = 0;
    std::atomic<bool> cancel = false;
};

class Transfer {
public:
    Transfer(RequestOptions options, std::shared_ptr<TransferShared> shared);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return easy_; }
    // The library the transfer was made with (loaded by its constructor).
    const CurlLibrary& curl() const { return curl_; }
    // Whether the transfer must be stopped now: cancelled, or no byte for too long. Looked at
    // `now`, after a pass over the transfers that began at `passBegan`: that pass read whatever
    // had come, so the transfer is stalled only if it had gone without a byte for the whole
    // no-byte time-out before the pass began. The time the thread spent on other transfers'
    // work (handshakes, a slow disk under a download) is not the server's silence.
    bool mustAbort(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point passBegan);
    // The response of a transfer that curl ended with `code`, or that mustAbort stopped.
    Response finish(CURLcode code);

    // An extra stop flag watched besides the shared one (the blocking client's caller).
    const std::atomic<bool>* externalCancel = nullptr;

private:
    // Sets the handle's options from the request; throws what the request cannot be made with.
    void configure();
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onConnected(void* self, char* primaryIp, char* localIp, int primaryPort, int localPort);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    const CurlLibrary& curl_;
    RequestOptions options_;
    std::shared_ptr<TransferShared> shared_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    std::string statusLine_;
    Headers responseHeaders_;
    // The body sink's state: whether begin was called, whether it takes the body, whether a
    // write failed, whether end was called.
    bool sinkBegun_ = false;
    bool sinkTakes_ = false;
    bool sinkFailed_ = false;
    bool sinkEnded_ = false;
    bool tooLong_ = false;
    std::int64_t sunk_ = 0;
    bool beginSink();
    void endSink();
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool connected_ = false;
    std::int64_t headerBytes_ = 0;
    std::int64_t lastCount_ = -1;
    std::chrono::steady_clock::time_point lastActivity_;
    enum class Abort { None, Cancelled, Stalled } abort_ = Abort::None;
};

}  // namespace platform::net::detail
