/*
 * Holds calls that wait on game time for a host component and makes the due ones in a single pass
 * of run(). Cancelling only sets a flag; the entry leaves the list in a later sweep, at the end of
 * run() or in compact() once its host is no longer alive.
 */
#include "platform/core/detail/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

DelayedCalls::DelayedCalls(const Time& time) : time_(time) {}

std::shared_ptr<InvokeState> DelayedCalls::add(Component& host, std::function<void()> call, double delay,
                                               double period) {
    auto inv = std::make_shared<InvokeState>();
    inv->host = &host;
    inv->hostLife = host.lifeFlag();
    inv->due = time_.time() + delay;
    inv->period = period;
    inv->call = std::move(call);
    invokes_.push_back(inv);
    return inv;
}

void DelayedCalls::cancelAllOf(const Component& host) {
    for (auto& inv : invokes_)
        if (inv->host == &host) inv->cancelled = true;
}

void DelayedCalls::run() {
    // Calls added by a callback lie beyond n and wait for the next run; the shared_ptr copy below
    // outlasts a reallocation of the vector.
    const std::size_t n = invokes_.size();
    bool sawFinished = false;
    for (std::size_t i = 0; i < n; ++i) {
        auto inv = invokes_[i];
        if (inv->cancelled || !inv->hostLife->alive) {
            inv->finished = true;
            sawFinished = true;
            continue;
        }
        if (time_.time() + kTimeEpsilon < inv->due) continue;
        if (inv->period >= 0) {
            // Steps from the old due time, so lateness does not add up: due 1.0 with period 0.5,
            // run at 1.2, gives 1.5.
            inv->due += inv->period;
        } else {
            inv->finished = true;
            sawFinished = true;
        }
        Engine::guarded(inv->host->typeName().data(), inv->call);
    }
    if (sawFinished) std::erase_if(invokes_, [](auto& i) { return i->finished || i->cancelled; });
}

void DelayedCalls::compact() {
    std::erase_if(invokes_, [](auto& i) { return !i->hostLife->alive; });
}

}  // namespace platform
