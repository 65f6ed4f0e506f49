#pragma once
// The difficulty chosen on the difficulty screen, for the game that follows.

#include "platform/core/EngineOwned.h"

class DificultyLevel {
public:
    // 0 for medium, 1 for large.
    static inline platform::EngineOwned<int, DificultyLevel, 0> SelectedDifficulty;
};
