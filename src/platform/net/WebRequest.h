#pragma once
// A web request of the frame loop: sent at once, it runs beside the frame on the engine's
// network thread (many requests share it and its connections), and turns done in the
// main-thread phase of a later frame, so a routine can wait for it:
//
//   auto request = platform::net::WebRequest::send(platform::net::getRequest(url));
//   co_yield platform::waitFor(request);
//   if (request->response().ok()) use(request->response().body);
//
// Frame thread only. A request the engine still runs when it ends is stopped.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>

#include "platform/net/Request.h"
#include "platform/routine/AsyncOperation.h"

namespace platform::net {

namespace detail {
struct TransferShared;
struct Handoff;
}

class WebRequest final : public AsyncOperation {
public:
    // Starts the request on the running engine. Failures show in the response, never as throws.
    static std::shared_ptr<WebRequest> send(RequestOptions options);

    const std::string& url() const { return url_; }
    // Body bytes received so far (also after the end).
    std::int64_t loadedBytes() const;
    // Ends the request with Outcome::Cancelled, unless it has already ended.
    void cancel();
    // Blocks until the transfer has ended (within its own time-outs) and makes the request done
    // at once. Deterministic runs use it (NetSettings::settlesInFrame), so that a request ends on
    // a fixed frame however loaded the machine is.
    void settle();
    // The outcome; meaningful once isDone().
    const Response& response() const { return response_; }

    explicit WebRequest(std::string url);
    ~WebRequest() override;

private:
    std::string url_;
    void take();

    std::shared_ptr<detail::TransferShared> shared_;
    std::shared_ptr<detail::Handoff> handoff_;
    Response response_;
};

}  // namespace platform::net
