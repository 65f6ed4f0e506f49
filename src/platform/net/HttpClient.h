#pragma once
// The blocking HTTP client, for worker threads: perform() returns when the exchange has ended,
// within the request's time-outs. Thread-safe; each call uses a connection of its own.

#include <atomic>

#include "platform/net/Request.h"

namespace platform::net {

class HttpClient {
public:
    // Runs the exchange. Every failure, including a cancellation through `cancel` (checked
    // about every 50 ms), ends in the response's outcome and error; nothing is thrown.
    // Any thread, but not the frame thread of a running frame loop (it blocks).
    static Response perform(const RequestOptions& options, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace platform::net
