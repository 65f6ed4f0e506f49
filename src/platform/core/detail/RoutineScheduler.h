#pragma once
// Runs the routines the components host (engine-internal: the engine owns one and calls it at
// two places of the frame, after the delayed calls and at the end of the frame).
//
// A started routine stays in the list until the frame's compaction; stopping one only marks it
// finished (O(1)), and the list keeps the order of starting. Frame thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;
class Time;
struct RoutineState;

class RoutineScheduler {
public:
    // A scheduler whose waits read the engine's time.
    explicit RoutineScheduler(const Time& time);
    // Destroys the routines' frames.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine on its host and runs its first step before returning. Returns an empty
    // handle (and logs an error) when the host is destroyed or inactive, or the routine empty.
    RoutineHandle start(Component& host, Routine routine);
    // Stops a routine; harmless when it has finished or is running right now (its frame is then
    // destroyed when the running step returns).
    void stop(RoutineState& state);
    // Resumes every routine whose wait is over (except end-of-frame waits).
    void resumeDue();
    // Resumes the routines that wait for the end of this frame.
    void resumeEndOfFrame();
    // Drops finished routines from the list.
    void compact();
    // The number of routines in the list, finished ones not yet compacted included.
    std::size_t size() const { return routines_.size(); }

private:
    void resume(const std::shared_ptr<RoutineState>& state);
    template <class Due>
    void resumeWhere(const Due& due);
    void enterWait(RoutineState& state);
    bool waitOver(const RoutineState& state) const;

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t endOfFrameGeneration_ = 1;
};

}  // namespace platform
