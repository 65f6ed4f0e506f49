#pragma once
// A game base that remembers the wrong answers given, to tell a new wrong answer from a repeated
// one.

#include <algorithm>
#include <optional>
#include <vector>

#include "minigames/MainGameScript.h"
#include "platform/core/Log.h"

namespace VetraUtils::Interface {

template <class AnswerType>
class GenericMainGameScript : public MainGameScript {
public:
    // Adds the answer to the wrong answers (made on first use); false when it is there already.
    bool RegisterBadAnswer(const AnswerType& answer) {
        if (!badAnswers) badAnswers.emplace();
        if (std::find(badAnswers->begin(), badAnswers->end(), answer) != badAnswers->end()) return false;
        badAnswers->push_back(answer);
        return true;
    }
    // Whether the answer is not among the wrong answers; false, with a warning, before the list
    // exists.
    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            platform::Log::warning("Call RegisterBadAnswer or ResetBadAnswers first!");
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }
    void ResetBadAnswers() { badAnswers.emplace(); }

protected:
    // None until first use.
    std::optional<std::vector<AnswerType>> badAnswers;
};

}  // namespace VetraUtils::Interface
