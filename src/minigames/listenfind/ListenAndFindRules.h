#pragma once
// What a listen-and-find game needs of its content to be played to its end: n answer slots with
// the same picture variants (at least n, as the deal shows variants 0 .. n - 1), the opening
// question and a name for every variant dealt, at most n rounds (each asks for another slot),
// and a listen button with its two looks.

#include <cstddef>
#include <optional>
#include <vector>

#include "minigames/checks/GameContentProblems.h"
#include "minigames/checks/SlotVariants.h"

struct ListenAndFindContent {
    // Per entry of answers, its variants; none when the entry names no ObjectSequence.
    std::vector<std::optional<SlotVariants>> answers;
    std::size_t answersFX = 0;
    long long toAsk = 0;
    // The listen button's number of looks; none without a button.
    std::optional<std::size_t> listenLooks;
};

std::vector<GameContentProblem> listenAndFindProblems(const ListenAndFindContent& content);
