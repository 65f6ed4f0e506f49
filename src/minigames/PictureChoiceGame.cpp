/*
 * Runs a one-question picture game from click to end. At start each picture gets a click handler
 * that passes its index to pick(), which either marks a wrong answer once or plays the winning
 * looks and schedules die(). A game whose right picture is missing is skipped before any handler
 * is added.
 */
#include "minigames/PictureChoiceGame.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "minigames/AnswerLooks.h"
#include "minigames/UnwinnableGame.h"
#include "platform/core/Log.h"

void PictureChoiceGame::start() {
    wrong_.assign(answers.size(), false);
    if (correctAnswer < 0 || correctAnswer >= static_cast<std::int32_t>(answers.size()) || !answers[correctAnswer]) {
        // Marked as ended first, so pick() ignores any call from here on.
        gameIsDead = true;
        skipUnwinnableGame(*this, NextLevel, "PictureChoiceGame on " + sceneObject().name() + ": correctAnswer " +
                       std::to_string(correctAnswer) + " is not one of its " + std::to_string(answers.size()) +
                       " answers");
        return;
    }
    // A picture may outlive the game: its handler checks the game is still there.
    platform::Ref<PictureChoiceGame> self(this);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // An empty slot gets no handler but keeps its index, so correctAnswer still counts it.
        if (!answers[i]) continue;
        GetOrAddComponent<MouseEventSystem>(*answers[i])
            .MouseEvent.add(this, [self, i](platform::SceneObject*, MouseEventType type) {
                if (self && type == MouseEventType::CLICK) self->pick(static_cast<int>(i));
            });
    }
}

void PictureChoiceGame::pick(int index) {
    // solved_ blocks further picks during endDelay, before die() has run.
    if (solved_ || isDead() || index < 0 || index >= static_cast<int>(answers.size()) || !answers[index]) return;
    platform::SceneObject& answer = *answers[index];
    if (index != correctAnswer) {
        if (wrong_[index]) return;
        wrong_[index] = true;
        platform::Log::info("Wrong answer: " + answer.name());
        AnswerLooks::showWrong(answer);
        return;
    }
    solved_ = true;
    platform::Log::info("Right answer: " + answer.name());
    std::vector<platform::SceneObject*> all;
    for (auto& a : answers)
        if (a) all.push_back(a.get());
    AnswerLooks::showRight(answer, all);
    AnswerLooks::burstStars(starsFX, answer);
    invoke([this] { die(1); }, endDelay);
}
