#pragma once
// What a two-choice game needs of its content to be played to its end: two answer objects with
// the same even number of picture variants (the first half good, the second bad), a name for
// every good variant and a star burst that says when the next round may come.

#include <cstddef>
#include <optional>
#include <vector>

#include "minigames/checks/GameContentProblems.h"
#include "minigames/checks/SlotVariants.h"

struct TwoChoiceContent {
    // Per entry of Answers, its variants; none when the entry names no ObjectSequence.
    std::vector<std::optional<SlotVariants>> answers;
    std::size_t clips = 0;
    bool starsFX = false;
};

std::vector<GameContentProblem> twoChoiceProblems(const TwoChoiceContent& content);
