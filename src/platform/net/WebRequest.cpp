#include "platform/net/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/net/detail/NetworkThread.h"

namespace platform::net {

namespace {
// The engine's network thread, made with its first request.
struct NetworkThreadSlot {
    std::unique_ptr<detail::NetworkThread> thread;
};
}  // namespace

WebRequest::WebRequest(std::string url)
    : url_(std::move(url)), shared_(std::make_shared<detail::TransferShared>()) {}

WebRequest::~WebRequest() {
    // Nobody waits for an abandoned request: its transfer stops at the network thread's next look.
    shared_->cancel = true;
}

std::shared_ptr<WebRequest> WebRequest::send(RequestOptions options) {
    auto& engine = Engine::current();
    auto request = std::make_shared<WebRequest>(options.url);
    auto& slot = engine.context().get<NetworkThreadSlot>();
    if (!slot.thread) slot.thread = std::make_unique<detail::NetworkThread>();
    std::weak_ptr<MainThread> mainThread = engine.mainThread();
    std::weak_ptr<WebRequest> weak = request;
    slot.thread->submit(options, request->shared_, [mainThread, weak](Response response) {
        auto queue = mainThread.lock();
        if (!queue) return;
        queue->post([weak, response = std::move(response)]() mutable {
            if (auto r = weak.lock()) {
                r->response_ = std::move(response);
                r->complete();
            }
        });
    });
    return request;
}

std::int64_t WebRequest::loadedBytes() const { return shared_->received.load(std::memory_order_relaxed); }

void WebRequest::cancel() {
    if (isDone()) return;
    shared_->cancel = true;
    if (auto* slot = Engine::current().context().find<NetworkThreadSlot>(); slot && slot->thread)
        slot->thread->wake();
}

}  // namespace platform::net
