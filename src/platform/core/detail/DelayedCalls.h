#pragma once
// Delayed and repeating calls on game time (engine-internal: the engine owns one and runs it
// once per frame, after the main-thread tasks).
//
// Cancelling marks a call (O(1)); cancelled and finished calls leave the list once per frame,
// which keeps the order of adding. Frame thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class Time;

// One delayed or repeating call, shared with the InvokeHandle that can cancel it.
struct InvokeState {
    Component* host = nullptr;
    std::shared_ptr<const LifeFlag> hostLife;
    double due = 0;
    double period = -1;  // < 0: one shot
    std::function<void()> call;
    bool cancelled = false;
    bool finished = false;
};

class DelayedCalls {
public:
    // Calls timed by the engine's game time.
    explicit DelayedCalls(const Time& time);
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // Schedules `call` on `host` after `delay` seconds of game time, then every `period` seconds
    // when period >= 0 (at the ideal times, without drift). Returns the call's state.
    std::shared_ptr<InvokeState> add(Component& host, std::function<void()> call, double delay,
                                     double period);
    // Cancels every pending call of the host.
    void cancelAllOf(const Component& host);
    // Runs the calls that are due; calls added meanwhile wait for the next frame.
    void run();
    // Drops the calls whose host has been destroyed.
    void compact();

private:
    const Time& time_;
    std::vector<std::shared_ptr<InvokeState>> invokes_;
};

}  // namespace platform
