#pragma once
// What would stall or break a presented-answer game, found the same way in a running game and
// by `magazine --check` over the scene files: both describe the game's content as a
// PresentedAnswerShape and ask presentedAnswerFaults.

#include <functional>
#include <string>
#include <vector>

#include "minigames/presented/PresentedAnswerRules.h"
#include "platform/scene/ContentChecker.h"

namespace presented {

// One fault: the field of the game component it is in ("answersFX", "wrongIndexes[2]", ...) and
// what it does to the game.
struct GameFault {
    std::string field;
    std::string message;
};

struct PresentedAnswerShape {
    // Per slot, the picture of each of its variants (the sprite's path; empty when it has none).
    // A slot that is no object sequence has no variants.
    std::vector<std::vector<std::string>> slots;
    // Per entry of answersFX, whether it holds a clip.
    std::vector<bool> answersFX;
    // The right variants, and the field they are authored in ("correctIndexes", "correctIndex");
    // a single index is listed without a position.
    std::vector<int> correct;
    std::string correctField;
    bool correctIsList = true;
    std::vector<int> wrong;  // wrongIndexes
    int toAsk = 0;
    // Per listen button, its number of looks (-1: it is no object sequence).
    std::vector<int> listenButtonLooks;
};

// Every fault of the game's content under its rules; `hasScene` says whether a scene of that
// name exists (for the scene the game's outro opens).
std::vector<GameFault> presentedAnswerFaults(const PresentedRules& rules, const PresentedAnswerShape& shape,
                                             const std::function<bool(const std::string&)>& hasScene);

// What `magazine --check` reports of an authored game of the family under its rules: the
// faults above, a star burst that cannot end the game, the outro scene.
void checkPresentedAnswerGame(const PresentedRules& rules, const platform::CheckedComponent& c,
                              platform::ContentReport& report, const platform::ContentChecker& checker);

}  // namespace presented
