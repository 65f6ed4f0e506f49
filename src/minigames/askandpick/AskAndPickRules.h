#pragma once
// What tells one ask-and-pick game from another: its right picture(s), the scene its outro opens
// and how long it lets each spoken part sink in.

#include <string>
#include <vector>

struct AskAndPickRules {
    // The picture variants that count as right (any one of them ends the game).
    std::vector<int> correctVariants;
    // The scene the outro opens; empty: the main interface.
    std::string nextLevel;
    // Seconds waited after the question beyond its length.
    double pauseAfterQuestion = 0.5;
    // Seconds waited after each slot's name beyond its length.
    double pauseAfterName = 0;
};
