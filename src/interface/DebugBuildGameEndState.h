#pragma once
// How the last game played ended, for the debug scene's mark: -1 no game finished, 1 won,
// anything else lost. A game that wants its result shown stores it when it ends.

#include "platform/core/EngineOwned.h"

class DebugBuildGameEndState {
public:
    static inline platform::EngineOwned<int, DebugBuildGameEndState, -1> lastState;
};
