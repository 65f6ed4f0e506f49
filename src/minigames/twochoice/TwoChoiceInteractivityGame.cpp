/*
 * Runs a two-choice game as a loop of rounds. start checks the content, prepares sounds, random
 * draws, click handlers and the fade screen, then launches PutQ, which resets and deals the
 * pictures, names the good one and opens picking. A right pick in onAnswer closes picking and sets
 * off the stars; onStarsDone then fades the screen or ends the game, and onFade launches the next
 * PutQ once the screen is covered. The lower half of the variant indexes is good and the upper
 * half bad, a split that start and onAnswer must share.
 */
#include "minigames/twochoice/TwoChoiceInteractivityGame.h"

#include <string>

#include "input/SceneObjectExtension.h"
#include "input/SequenceMouseEvent.h"
#include "minigames/twochoice/TwoChoiceRules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RendererTweens.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "visual/ParticleSystemEvent.h"

using platform::Log;
using VetraUtils::GameUtil::Randomizer;
using VetraUtils::Sound::SoundManager;

namespace {

platform::SpriteRenderer* shownSprite(const ObjectSequence& answer) {
    platform::SceneObject* variant = answer.CurrentChild();
    return variant ? variant->getComponent<platform::SpriteRenderer>() : nullptr;
}

std::string variantName(const ObjectSequence& answer) {
    platform::SceneObject* variant = answer.CurrentChild();
    return variant ? variant->name() : std::string("?");
}

}  // namespace

// Counts the first answer's variants and takes that number for both answers; 0 when there is no
// first answer.
int TwoChoiceInteractivityGame::variants() const {
    return Answers.empty() || !Answers[0] ? 0 : static_cast<int>(Answers[0]->children.size());
}

void TwoChoiceInteractivityGame::start() {
    TwoChoiceContent content;
    for (auto& a : Answers) {
        // A null answer keeps its place as an empty entry, so positions in the content match those
        // in Answers.
        if (a) content.answers.emplace_back(slotVariantsOf(*a));
        else content.answers.emplace_back(std::nullopt);
    }
    content.clips = Clips.size();
    content.starsFX = static_cast<bool>(starsFX);
    // Refusing here comes before any sound, handler or routine exists, so a refused game has
    // nothing to undo.
    if (!reportGameContentProblems(std::string(typeName()), sceneObject(), twoChoiceProblems(content))) {
        refused_ = true;
        return;
    }

    VetraUtils::Sound::SoundState::current().reset();
    sManager = SoundManager::getInstance();
    Sounds = sManager->addSounds(Clips, SoundManager::VOICE);
    if (qClip) qSound = sManager->addSound(qClip, SoundManager::VOICE);
    if (goodFX) goodFXClip = sManager->addSound(goodFX, SoundManager::SFX);
    if (badFX) badFXClip = sManager->addSound(badFX, SoundManager::SFX);

    const int m = variants();
    // With 6 variants the good draws come from 0 to (6 - 1) / 2 = 2 and the bad ones from 3 to 5.
    goodRandom.emplace(0, (m - 1) / 2, false);
    badRandom.emplace(m / 2, m - 1, false);

    // An answer may outlive the game: its handler checks the game is still there.
    platform::Ref<TwoChoiceInteractivityGame> self(this);
    for (auto& a : Answers)
        GetOrAddComponent<SequenceMouseEvent>(a->sceneObject())
            .MouseEvent.add(this, [self](ObjectSequence* answer, MouseEventType type) {
                if (self) self->onAnswer(answer, type);
            });

    StartPositions.clear();
    for (std::size_t i = 0; i < Answers.size(); ++i) {
        auto& t = Answers[i]->transform();
        // Saved because a right pick moves the answer to the centre; resetAnswers puts it back
        // from here.
        StartPositions.push_back(t.position());
        // The answers pop in one after another: the first from 0 to 0.5 s, the second from 0.5 to
        // 1.0 s.
        platform::tween::scale(t, 1.0f, 0.5f).setDelay(0.5f * static_cast<float>(i));
    }

    auto& fade = FadeScreen::CreateFadeScreen(FadeState::INVISIBLE, "foreground9");
    FSCreen = platform::Ref<FadeScreen>(&fade);
    fade.FadeEvent.add(this, [self](FadeScreen&, FadeState state) {
        if (self) self->onFade(state);
    });

    float delay = 0;
    if (qSound) {
        sManager->Play(qSound);
        delay = qSound->Length();
    }
    // Launched last, since PutQ needs the start positions, the random draws and Sounds. The delay
    // lets the question finish before the good picture is named.
    startRoutine(PutQ(this, delay));
}

// Undoes what the last round's picks did to the answers. It works on the variants still shown, so
// it must run before deal switches them; otherwise a greyed or faded picture would still look so
// when it is dealt again.
void TwoChoiceInteractivityGame::resetAnswers() {
    // Tweens go first, or a fade or move still under way would overwrite the colour and position
    // restored below.
    for (auto& t : roundTweens_) t.kill(false);
    roundTweens_.clear();
    for (std::size_t i = 0; i < Answers.size(); ++i) {
        ObjectSequence& answer = *Answers[i];
        answer.transform().setPosition(StartPositions[i]);
        if (platform::SceneObject* variant = answer.CurrentChild()) platform::SpriteEffects::removeGrayscale(*variant);
        if (auto* sprite = shownSprite(answer)) sprite->color = platform::Color::white();
        if (auto* collider = answer.sceneObject().getComponent<platform::Collider2D>()) collider->setEnabled(true);
    }
}

void TwoChoiceInteractivityGame::deal() {
    const std::size_t goodSide = platform::Random::instance().value() >= 0.5f ? 1 : 0;
    for (std::size_t i = 0; i < Answers.size(); ++i) {
        if (i == goodSide) {
            // Kept because the same number picks both the variant shown and the clip in Sounds
            // that names it.
            asked_ = goodRandom->getRandom(false);
            Answers[i]->setCurrentChildIndex(static_cast<std::int32_t>(asked_));
        } else {
            Answers[i]->setCurrentChildIndex(static_cast<std::int32_t>(badRandom->getRandom(false)));
        }
    }
    ++rounds_;
    // The other side is 1 - goodSide, which holds for exactly two answers.
    Log::info("Two-choice round " + std::to_string(rounds_) + ": the good picture " + variantName(*Answers[goodSide]) +
              " (variant " + std::to_string(asked_) + ") on answer " + std::to_string(goodSide) + ", beside " +
              variantName(*Answers[1 - goodSide]));
}

platform::Routine TwoChoiceInteractivityGame::PutQ(TwoChoiceInteractivityGame* self, float delay) {
    self->resetAnswers();
    self->deal();
    // The pictures are dealt before this wait: the question's length in the first round, 0.5 s in
    // later ones.
    co_yield platform::waitSeconds(delay);
    // A reference held across the next wait, so Sounds must not be changed while a round is
    // starting.
    const auto& name = self->Sounds[static_cast<std::size_t>(self->asked_)];
    self->sManager->Play(name);
    co_yield platform::waitSeconds(name->Length());
    // Picking opens after the name has been spoken in full; until then onAnswer ignores clicks.
    self->canClick = true;
}

void TwoChoiceInteractivityGame::onAnswer(ObjectSequence* answer, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !answer || isDead()) return;
    const int s = static_cast<int>(answer->CurrentChildIndex());
    sManager->StopAll();
    platform::SpriteRenderer* sprite = shownSprite(*answer);
    // With 6 variants the limit is 5 / 2 = 2, so 3 to 5 are wrong, matching the ranges drawn in
    // start.
    if (s > (variants() - 1) / 2) {
        Log::info("Two-choice wrong pick: " + variantName(*answer));
        if (badFXClip) sManager->Play(badFXClip);
        // Stops this picture from being picked again. canClick stays true, so the child can go on
        // to the other one.
        if (auto* collider = answer->sceneObject().getComponent<platform::Collider2D>()) collider->setEnabled(false);
        if (platform::SceneObject* variant = answer->CurrentChild()) platform::SpriteEffects::addGrayscale(*variant);
        if (sprite) roundTweens_.push_back(platform::tween::fade(*sprite, 0, 0.5f).setDelay(1.0f));
        return;
    }
    Log::info("Two-choice right pick: " + variantName(*answer));
    if (goodFXClip) sManager->Play(goodFXClip);
    // Closes picking until the next PutQ, so one round cannot start two star bursts.
    canClick = false;
    // The burst appears where the answer stands now, before the move below takes it to the centre.
    platform::SceneObject& stars = starsFX.instantiate(answer->transform().position(), transform().rotation());
    platform::Ref<TwoChoiceInteractivityGame> self(this);
    if (auto* watcher = stars.getComponent<ParticleSystemEvent>()) {
        watcher->ParticleSystemDone.add(this, [self](ParticleSystemEvent*) {
            if (self) self->onStarsDone();
        });
    } else {
        // Without a watcher nothing would say the stars are done: go on when they would be.
        Log::warning(std::string(typeName()) + " on " + sceneObject().name() +
                     ": the star burst has no ParticleSystemEvent; the next round comes after 1.5 s.");
        invoke([self] {
            if (self) self->onStarsDone();
        }, 1.5);
    }
    for (auto& other : Answers)
        if (other.get() != answer)
            if (auto* otherSprite = shownSprite(*other)) roundTweens_.push_back(platform::tween::fade(*otherSprite, 0, 0.5f));
    // The move ends 0.75 + 0.5 = 1.25 s after the pick, ahead of the 1.5 s fallback above.
    roundTweens_.push_back(platform::tween::move(answer->transform(), {0, 0, 0}, 0.5f)
                               .setEase(platform::Ease::InOutBack)
                               .setDelay(0.75f));
}

void TwoChoiceInteractivityGame::onStarsDone() {
    if (isDead()) return;
    // Another round follows while good numbers remain to be drawn, so the good range sets the
    // length of the game.
    if (goodRandom->randomRule->hasNumbersLeft()) {
        if (FSCreen) FSCreen->FadeInOut(0.7f, 0.5f);
        return;
    }
    Log::info("END GOOD!");
    NextLevel.clear();
    die(1);
}

// The next round is dealt while the screen is covered, which hides the pictures being reset and
// switched.
void TwoChoiceInteractivityGame::onFade(FadeState state) {
    if (state == FadeState::VISIBLE && !isDead()) startRoutine(PutQ(this, 0.5f));
}
