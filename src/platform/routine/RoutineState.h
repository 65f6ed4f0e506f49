#pragma once
// The scheduler's record of one started routine (engine-internal).

#include <cstdint>
#include <memory>

#include "platform/routine/Routine.h"

namespace platform {

class Component;
struct LifeFlag;

struct RoutineState {
    Routine routine;
    Component* host = nullptr;
    std::shared_ptr<const LifeFlag> hostLife;
    bool running = false;   // inside a step right now
    bool finished = false;  // ended, failed or stopped
    // When the current wait was entered.
    std::uint64_t frame = 0;
    std::uint64_t endOfFrameGeneration = 0;
    double until = 0;
};

}  // namespace platform
