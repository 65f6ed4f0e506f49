#pragma once
// An ask-and-pick game (see InteractivityCap1Game2): the right picture is variant 4; the question
// and each name are given a second longer to sink in, and the outro leads to the main interface.
// Its fields are InteractivityCap1Game2's.

#include "minigames/askandpick/InteractivityCap1Game2.h"

class VikingInteractivityGame : public InteractivityCap1Game2 {
    PLATFORM_COMPONENT(VikingInteractivityGame)
public:
    const AskAndPickRules& rules() const override { return memberRules(); }
    static const AskAndPickRules& memberRules() {
        static const AskAndPickRules rules{{4}, "", 1.5, 1.0};
        return rules;
    }
};
