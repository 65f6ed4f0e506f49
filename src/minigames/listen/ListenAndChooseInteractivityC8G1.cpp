/*
 * Replaces the family's single deal with a fresh one each round. A right answer leads to
 * continueAfterStars(), which starts a fade; when the fade reports VISIBLE, NextQ() runs
 * prepareRound(), draws a variant and passes it to targetDrawn().
 */
#include "minigames/listen/ListenAndChooseInteractivityC8G1.h"

#include "platform/core/Transform.h"
#include "platform/render/SpriteEffects.h"

using VetraUtils::GameUtil::Randomizer;

void ListenAndChooseInteractivityC8G1::start() {
    ListenAndChooseInteractivityGame::start();
    if (!started()) return;
    FadeScreen& fade = FadeScreen::CreateFadeScreen(FadeState::INVISIBLE, "foreground9");
    fade_ = &fade;
    platform::Ref<ListenAndChooseInteractivityC8G1> self(this);
    fade.FadeEvent.add(this, [self](FadeScreen&, FadeState state) {
        if (!self || state != FadeState::VISIBLE || !self->dealBehindFade_) return;
        // Cleared first, so one request leads to one deal even if VISIBLE is reported again.
        self->dealBehindFade_ = false;
        self->NextQ();
    });
}

void ListenAndChooseInteractivityC8G1::prepareRound() {
    for (std::size_t i = 0; i < answerCount(); ++i) {
        platform::SceneObject* answer = answerObject(i);
        answer->transform().setLocalScale({0, 0, 0});
        // Must come before targetDrawn() switches the child: answerLook() gives the one shown now,
        // which carries the last round's effects.
        if (auto* look = answerLook(i)) platform::SpriteEffects::removeAll(*look);
        setClickable(answer, true);
    }
}

void ListenAndChooseInteractivityC8G1::targetDrawn(int variant) {
    const int slot = Randomizer(0, static_cast<int>(answerCount()) - 1, false).getRandom(false);
    Randomizer others(0, roundCount() - 1, false);
    // Keeps the target off the other answers. With three answers, variant 2 and slot 1, answer 1
    // shows 2 and the others draw from the rest.
    others.randomRule->addBlock(variant);
    for (std::size_t i = 0; i < answerCount(); ++i) {
        AnswersSequence[i]->setCurrentChildIndex(
            i == static_cast<std::size_t>(slot) ? variant : others.getRandom(false));
        popIn(*answerObject(i), static_cast<float>(i) * 0.15f);
    }
}

void ListenAndChooseInteractivityC8G1::continueAfterStars() {
    dealBehindFade_ = true;
    fade_->FadeInOut(0.7f, 0.5f);
}
