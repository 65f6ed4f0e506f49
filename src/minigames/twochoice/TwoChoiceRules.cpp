/*
 * Checks the content of a two-choice game and returns the problems found, or an empty list when
 * there are none. The checks run from basic to dependent: a wrong number of answers, an entry
 * without an object or an unusable variant count returns at once, since the later checks build on
 * them. Differing slots, missing name clips and a missing star burst are independent and can be
 * reported together.
 */
#include "minigames/twochoice/TwoChoiceRules.h"

#include <string>

std::vector<GameContentProblem> twoChoiceProblems(const TwoChoiceContent& content) {
    std::vector<GameContentProblem> out;
    if (content.answers.size() != 2) {
        out.push_back({"Answers", std::to_string(content.answers.size()) +
                                      " answer objects: each round shows one good and one bad picture, so the game "
                                      "needs exactly two"});
        return out;
    }
    std::vector<SlotVariants> slots;
    for (std::size_t i = 0; i < content.answers.size(); ++i) {
        if (!content.answers[i]) {
            out.push_back({"Answers[" + std::to_string(i) + "]", "names no object with an ObjectSequence"});
            return out;
        }
        slots.push_back(*content.answers[i]);
    }
    const std::size_t m = slots[0].count();
    if (m == 0) {
        out.push_back({"Answers[0]", "no picture variants: the game has nothing to ask"});
        return out;
    }
    if (m % 2 != 0) {
        out.push_back({"Answers[0]", std::to_string(m) +
                                         " picture variants, an odd number: the first half are the good pictures "
                                         "and the second half the bad ones, so the game needs an even number"});
        return out;
    }
    if (auto differ = differingSlots(slots, "Answers")) out.push_back(*differ);
    // With m = 6, variants 0 to 2 are good; 2 clips name variants 0 and 1, so the message points
    // to variant 2. Clips beyond the good half are accepted.
    const std::size_t good = m / 2;
    if (content.clips < good)
        out.push_back({"Clips", std::to_string(content.clips) + " name clips for the " + std::to_string(good) +
                                    " good variants (0 to " + std::to_string(good - 1) + "): variant " +
                                    std::to_string(content.clips) + " would be asked without its name"});
    if (!content.starsFX)
        out.push_back({"starsFX", "no star burst: a round ends when its stars are done, so the next round "
                                  "would never come"});
    return out;
}
