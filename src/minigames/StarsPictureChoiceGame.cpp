/*
 * Runs a picture quiz round by round, from checking the content to the star score. start() refuses
 * content that cannot be won, hides everything, hooks the clicks of all rounds at once and shows
 * round 0. A click reaches pick(), which registers the answer; a right one schedules next(), which
 * shows the following round or ends the game through die(). The picture indexes used throughout
 * are positions in the list answersOf() returns.
 */
#include "minigames/StarsPictureChoiceGame.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "minigames/AnswerLooks.h"
#include "minigames/UnwinnableGame.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

void StarsPictureChoiceGame::start() {
    if (rounds.empty() || correctAnswers.size() != rounds.size()) {
        gameIsDead = true;
        skipUnwinnableGame(*this, std::string(), "StarsPictureChoiceGame on " + sceneObject().name() + ": " + std::to_string(rounds.size()) +
                       " rounds and " + std::to_string(correctAnswers.size()) +
                       " right answers; each round needs its right answer");
        return;
    }
    // The sizes match by now, so correctAnswers[r] is in range. A round with an empty reference
    // has no pictures, and even index 0 fails here.
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
        const auto count = static_cast<std::int32_t>(answersOf(r).size());
        if (correctAnswers[r] < 0 || correctAnswers[r] >= count) {
            gameIsDead = true;
        skipUnwinnableGame(*this, std::string(), "StarsPictureChoiceGame on " + sceneObject().name() + ": round " + std::to_string(r) +
                           "'s right answer " + std::to_string(correctAnswers[r]) + " is not one of its " +
                           std::to_string(count) + " pictures");
            return;
        }
    }
    for (auto& r : rounds)
        if (r) r->setActive(false);
    for (auto& t : titles)
        if (t) t->setActive(false);
    // A picture may outlive the game: its handler checks the game is still there.
    platform::Ref<StarsPictureChoiceGame> self(this);
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
        auto answers = answersOf(r);
        for (std::size_t i = 0; i < answers.size(); ++i)
            GetOrAddComponent<MouseEventSystem>(*answers[i])
                .MouseEvent.add(this, [self, r, i](platform::SceneObject*, MouseEventType type) {
                    // Handlers of all rounds stay attached, so the round number is compared to
                    // keep a picture from answering for another round.
                    if (self && type == MouseEventType::CLICK && r == self->currentRound()) self->pick(static_cast<int>(i));
                });
    }
    showRound(0);
}

std::vector<platform::SceneObject*> StarsPictureChoiceGame::answersOf(int round) const {
    std::vector<platform::SceneObject*> out;
    if (round < 0 || round >= static_cast<int>(rounds.size()) || !rounds[round]) return out;
    // Children without a collider are skipped and take no index: with a plain label first and two
    // pictures after it, the pictures are 0 and 1.
    for (auto* child : rounds[round]->transform().children())
        if (child->sceneObject().getComponent<platform::Collider2D>()) out.push_back(&child->sceneObject());
    return out;
}

void StarsPictureChoiceGame::showRound(int round) {
    round_ = round;
    advancing_ = false;
    if (rounds[round]) rounds[round]->setActive(true);
    if (round < static_cast<int>(titles.size()) && titles[round]) titles[round]->setActive(true);
    // One flag per picture of the new round, so pick() can index it with the same numbers.
    wrong_.assign(answersOf(round).size(), false);
    RegisterQuestion();
}

void StarsPictureChoiceGame::pick(int index) {
    // Between a right pick and next(), further clicks are dropped; otherwise a second click would
    // schedule a second advance and skip a round.
    if (advancing_ || isDead()) return;
    auto answers = answersOf(round_);
    // A picture already found wrong is ignored, so its effects and log line do not repeat.
    if (index < 0 || index >= static_cast<int>(answers.size()) || wrong_[index]) return;
    const bool good = index == correctAnswers[round_];
    RegisterAnswer(index, good);
    if (!good) {
        wrong_[index] = true;
        platform::Log::info("Wrong answer: " + answers[index]->name());
        AnswerLooks::showWrong(*answers[index]);
        return;
    }
    advancing_ = true;
    platform::Log::info("Right answer: " + answers[index]->name());
    AnswerLooks::showRight(*answers[index], answers);
    AnswerLooks::burstStars(starsFX, *answers[index]);
    invoke([this] { next(); }, nextDelay);
}

void StarsPictureChoiceGame::next() {
    const int following = round_ + 1;
    if (following >= static_cast<int>(rounds.size())) {
        die();
        return;
    }
    if (rounds[round_]) rounds[round_]->setActive(false);
    // There may be fewer titles than rounds, hence the bound test before the index.
    if (round_ < static_cast<int>(titles.size()) && titles[round_]) titles[round_]->setActive(false);
    showRound(following);
}
