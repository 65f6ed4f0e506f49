#pragma once
// A game base that counts right first answers and ends with a star score: the game calls
// RegisterQuestion when it asks each question, RegisterAnswer on each answer and die() at the
// end, which stores the percentage of right first answers in StarsScoreHelper and opens the
// "Outro" scene.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/MainGameScript.h"
#include "platform/core/Log.h"

namespace VetraUtils::Interface {

// The end of a stars game: the checks, the stored percentage, the log line and the "Outro" scene.
void finishStarsGame(std::int32_t goodAnswerCount, std::int32_t totalAskedQuestions);
// good × 100 / total in single precision, rounded to the nearest whole number, a half to the even
// one (1 of 8: 12.5 gives 12); 0 when no question was asked.
int starsPercentage(std::int32_t goodAnswerCount, std::int32_t totalAskedQuestions);

template <class AnswerType>
class StarsMainGameScript : public MainGameScript {
public:
    // Keep the list of wrong answers from question to question.
    bool keepBadAnswers = false;
    std::int32_t totalAskedQuestions = 0;
    std::int32_t goodAnswerCount = 0;

    void RegisterQuestion() {
        if (!keepBadAnswers || !badAnswers) badAnswers.emplace();
        answered = false;
        totalAskedQuestions += 1;
    }

    // Only the first answer to a question can score: true when it is counted (right or wrong),
    // or when it is a new wrong answer after it; false for anything else, with a log line.
    bool RegisterAnswer(const AnswerType& answer, bool isGood) {
        if (!badAnswers) {
            platform::Log::error("Call RegisterQuestion first!");
            return false;
        }
        if (!answered) {
            answered = true;
            if (isGood) {
                goodAnswerCount += 1;
                return true;
            }
        }
        if (!isGood && IsUniqueBadAnswer(answer)) {
            badAnswers->push_back(answer);
            return true;
        }
        platform::Log::warning("Did not register good answer, since one was already registered for this question!");
        return false;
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

    void die(int /*state*/) override {
        platform::Log::warning("Use die() without int param isntead!");
        die();
    }
    // Ends the game with its star score; may be called again (every call scores anew).
    void die() {
        gameIsDead = true;
        finishStarsGame(goodAnswerCount, totalAskedQuestions);
    }

    bool isAnswered() const { return answered; }

    template <class F>
    static void describeStarsFields(F& f) {
        f.field("keepBadAnswers", &StarsMainGameScript::keepBadAnswers);
    }

protected:
    // None until the first RegisterQuestion.
    std::optional<std::vector<AnswerType>> badAnswers;
    // Whether the current question already has its counted answer.
    bool answered = false;
};

}  // namespace VetraUtils::Interface
