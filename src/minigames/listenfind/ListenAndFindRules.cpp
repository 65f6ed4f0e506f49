/*
 * Collects what would keep a listen-and-find game from being played through, as pairs of field and
 * message; an empty result means no problem was found. The slots are checked first, because the
 * limits on variants, clips and rounds are all counted from their number. A game with no slots, or
 * with one that resolves to nothing, returns after that single problem. The later checks do not
 * depend on each other, so one call can report several.
 */
#include "minigames/listenfind/ListenAndFindRules.h"

#include <string>

std::vector<GameContentProblem> listenAndFindProblems(const ListenAndFindContent& content) {
    std::vector<GameContentProblem> out;
    const std::size_t n = content.answers.size();
    if (n == 0) {
        out.push_back({"answers", "no answer slots: the game has nothing to ask"});
        return out;
    }
    std::vector<SlotVariants> slots;
    for (std::size_t i = 0; i < n; ++i) {
        if (!content.answers[i]) {
            out.push_back({"answers[" + std::to_string(i) + "]", "names no object with an ObjectSequence"});
            return out;
        }
        slots.push_back(*content.answers[i]);
    }
    const std::string slotsText = std::to_string(n) + (n == 1 ? " slot" : " slots");
    // The slots are compared with each other only when the first has enough variants, so a set
    // that is too short gives one problem here, not two.
    if (slots[0].count() < n)
        out.push_back({"answers[0]", std::to_string(slots[0].count()) + " picture variants for " + slotsText +
                                         ": the deal shows variants 0 to " + std::to_string(n - 1) +
                                         ", one in each slot"});
    else if (auto differ = differingSlots(slots, "answers"))
        out.push_back(*differ);
    // With 3 slots, 4 clips are needed. Given 2, entries 0 and 1 hold the question and the name of
    // variant 0, so the message names variant 2 - 1 = 1 as the first without a name.
    if (content.answersFX < n + 1)
        out.push_back({"answersFX", std::to_string(content.answersFX) +
                                        " clips: entry 0 is the opening question and entry k + 1 the name of variant "
                                        "k, so the " + slotsText + " need " + std::to_string(n + 1) +
                                        (content.answersFX == 0
                                             ? std::string("; there is no opening question")
                                             : "; variant " + std::to_string(content.answersFX - 1) +
                                                   " would be asked without its name")});
    if (content.toAsk > static_cast<long long>(n))
        out.push_back({"toAsk", std::to_string(content.toAsk) + " rounds over " + slotsText +
                                    ": each round asks for another slot, so at most " + std::to_string(n)});
    if (!content.listenLooks)
        out.push_back({"listenButton", "no listen button: the child could not hear the name again"});
    else if (*content.listenLooks < 2)
        out.push_back({"listenButton", std::to_string(*content.listenLooks) +
                                           " looks: the listen button needs look 0 (idle) and look 1 (while the "
                                           "name plays)"});
    return out;
}
