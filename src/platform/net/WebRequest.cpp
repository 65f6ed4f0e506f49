#include "platform/net/WebRequest.h"

#include <mutex>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/net/detail/NetworkThread.h"

namespace platform::net {

namespace detail {
// The response on its way from the network thread to the frame thread.
struct Handoff {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<Response> response;
};
}  // namespace detail

namespace {
// The engine's network thread, made with its first request.
struct NetworkThreadSlot {
    std::unique_ptr<detail::NetworkThread> thread;
};
}  // namespace

WebRequest::WebRequest(std::string url)
    : url_(std::move(url)),
      shared_(std::make_shared<detail::TransferShared>()),
      handoff_(std::make_shared<detail::Handoff>()) {}

WebRequest::~WebRequest() {
    // Nobody waits for an abandoned request: its transfer stops at the network thread's next look.
    shared_->cancel = true;
}

std::shared_ptr<WebRequest> WebRequest::send(RequestOptions options) {
    auto& engine = Engine::current();
    auto request = std::make_shared<WebRequest>(options.url);
    std::weak_ptr<MainThread> mainThread = engine.mainThread();
    std::weak_ptr<WebRequest> weak = request;
    auto done = [mainThread, weak, handoff = request->handoff_](Response response) {
        {
            std::lock_guard lock(handoff->mutex);
            handoff->response = std::move(response);
        }
        handoff->arrived.notify_all();
        auto queue = mainThread.lock();
        if (!queue) return;
        queue->post([weak] {
            if (auto r = weak.lock()) r->take();
        });
    };
    auto& slot = engine.context().get<NetworkThreadSlot>();
    if (!slot.thread) {
        // The first request loads the network library; without it every request ends as a
        // connection error saying why.
        try {
            slot.thread = std::make_unique<detail::NetworkThread>();
        } catch (const std::exception& e) {
            Response r;
            r.error = e.what();
            done(std::move(r));
            return request;
        }
    }
    slot.thread->submit(std::move(options), request->shared_, std::move(done));
    return request;
}

void WebRequest::take() {
    // When settle() has already taken the response, the take() still queued ends here, so
    // complete() is not called twice.
    if (isDone()) return;
    std::lock_guard lock(handoff_->mutex);
    if (!handoff_->response) return;
    response_ = std::move(*handoff_->response);
    // A moved-from optional still has a value, so it is emptied explicitly.
    handoff_->response.reset();
    complete();
}

void WebRequest::settle() {
    if (isDone()) return;
    {
        // The condition is tested before sleeping, so a response that came earlier is not missed.
        // The block releases the lock because take() locks the same non-recursive mutex.
        std::unique_lock lock(handoff_->mutex);
        handoff_->arrived.wait(lock, [&] { return handoff_->response.has_value(); });
    }
    take();
}

std::int64_t WebRequest::loadedBytes() const { return shared_->received.load(std::memory_order_relaxed); }

void WebRequest::cancel() {
    if (isDone()) return;
    // This only asks: the request turns done later, when the response comes through the Handoff.
    // Waking the thread spares it the rest of its sleep.
    shared_->cancel = true;
    if (auto* slot = Engine::current().context().find<NetworkThreadSlot>(); slot && slot->thread)
        slot->thread->wake();
}

}  // namespace platform::net
