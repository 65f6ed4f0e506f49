/*
 * Runs the game as a chain of timed steps: start checks the content and subscribes the clicks,
 * InitLevel deals the pictures and plays the opening question, and PutQuestion then opens each
 * round. AnswerSound plays a name and lets clicks in when it ends; a right pick shuts them out
 * again and its pulse leads back to PutQuestion. The steps share currentIndex, the slot asked for,
 * and canClick, which keeps clicks out between rounds. Delayed callbacks test that the game still
 * exists and is not dead before going on.
 */
#include "minigames/listenfind/ListenAndFindGame.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "input/SequenceMouseEvent.h"
#include "minigames/listenfind/ListenAndFindRules.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RendererTweens.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"

using platform::Log;
using VetraUtils::GameUtil::Randomizer;
using VetraUtils::Sound::SoundManager;

namespace {

std::string shownName(const ObjectSequence& slot) {
    platform::SceneObject* variant = slot.CurrentChild();
    return variant ? variant->name() : std::string("?");
}

}  // namespace

// Content is gathered and judged before anything else, because the code after the check
// dereferences every slot and the listen button without testing them.
void ListenAndFindGame::start() {
    ListenAndFindContent content;
    for (auto& a : answers) {
        // A null slot still gets an entry, so positions in content match those in answers.
        if (a) content.answers.emplace_back(slotVariantsOf(*a));
        else content.answers.emplace_back(std::nullopt);
    }
    content.answersFX = answersFX.size();
    content.toAsk = toAsk;
    if (listenButton) content.listenLooks = listenButton->children.size();
    if (!reportGameContentProblems(std::string(typeName()), sceneObject(), listenAndFindProblems(content))) {
        refused_ = true;
        return;
    }

    VetraUtils::Sound::SoundState::current().reset();
    sManager = SoundManager::getInstance();
    answersFXClips = sManager->addSounds(answersFX, SoundManager::VOICE);
    if (goodFX) goodFXClip = sManager->addSound(goodFX, SoundManager::SFX);
    if (badFX) badFXClip = sManager->addSound(badFX, SoundManager::SFX);

    answersRand.emplace(answers, false);
    looks_.resize(answers.size());

    // The slots and the button may outlive the game: their handlers check it is still there.
    platform::Ref<ListenAndFindGame> self(this);
    for (auto& a : answers)
        GetOrAddComponent<SequenceMouseEvent>(a->sceneObject())
            .MouseEvent.add(this, [self](ObjectSequence* slot, MouseEventType type) {
                if (self) self->onAnswer(slot, type);
            });
    GetOrAddComponent<MouseEventSystem>(listenButton->sceneObject())
        .MouseEvent.add(this, [self](platform::SceneObject*, MouseEventType type) {
            if (self) self->onListen(type);
        });
    InitLevel();
}

// A drawn number serves here as a variant index and in PutQuestion as a slot index, which is why
// each slot needs at least as many variants as there are slots.
void ListenAndFindGame::InitLevel() {
    for (auto& slot : answers) slot->setCurrentChildIndex(static_cast<std::int32_t>(answersRand->getRandom(false)));
    // Dealing has used one draw per slot; the reset lets the rounds draw from the same randomizer
    // afresh.
    answersRand->randomRule->Reset();
    // Only the final scale is set, so the pictures grow from whatever scale the scene gives them.
    // With the default 0.5 s, slot 2 starts at 0.5 s and is full size at 1 s.
    if (popsIn())
        for (std::size_t i = 0; i < answers.size(); ++i)
            platform::tween::scale(answers[i]->transform(), 1.0f, timeToShowAnswer)
                .setEase(platform::Ease::Linear)
                .setDelay(0.25f * static_cast<float>(i));
    startRoutine(AnswerSound(this, -1, false));
}

// Index -1 plays the opening question, clip 0. Otherwise the clip follows the variant the slot
// shows, not the slot number: if slot 0 was dealt variant 2, its name is clip 3.
platform::Routine ListenAndFindGame::AnswerSound(ListenAndFindGame* self, int index, bool replay) {
    self->currentIndex = index;
    const std::size_t clip =
        index < 0 ? 0 : static_cast<std::size_t>(self->answers[static_cast<std::size_t>(index)]->CurrentChildIndex()) + 1;
    const auto& sound = self->answersFXClips[clip];
    self->currentSound = self->sManager->Play(sound);
    const float d = sound->Length();
    if (replay) {
        // An earlier press may still have its look running, and it would set look 0 too soon. With
        // a 2 s name pressed at 0 s and 1.5 s, the button would go idle at 2 s while the name
        // plays until 3.5 s.
        self->stopRoutine(self->answerSoundCorutine);
        self->answerSoundCorutine = self->startRoutine(ListenLook(self, d));
    }
    co_yield platform::waitSeconds(index < 0 ? d + self->timeBetweenSounds : d);
    // A replay leaves canClick alone: the child may pick the right picture while it plays, and its
    // end must not let clicks in during the pulse.
    if (index < 0) self->PutQuestion();
    else if (!replay) self->canClick = true;
}

platform::Routine ListenAndFindGame::ListenLook(ListenAndFindGame* self, float seconds) {
    if (self->listenButton) self->listenButton->setCurrentChildIndex(std::int32_t{1});
    co_yield platform::waitSeconds(seconds);
    if (self->listenButton) self->listenButton->setCurrentChildIndex(std::int32_t{0});
}

// The count goes up before the test, so with toAsk 3 the first three calls ask and the fourth,
// after the third right pick, ends the game.
void ListenAndFindGame::PutQuestion() {
    asked += 1;
    if (asked > toAsk) {
        Log::info("End Game Good");
        NextLevel = endLevel();
        die(1);
        return;
    }
    if (currentSound) currentSound->Stop();
    // A replay's look belongs to the name it replayed.
    stopRoutine(answerSoundCorutine);
    // The stopped routine can no longer put the idle look back, so it is done here.
    if (listenButton) listenButton->setCurrentChildIndex(std::int32_t{0});
    // Undoes the last round: the raised sorting order of the right picture and the dimming of the
    // others.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (auto* sprite = spriteOf(i)) sprite->sortingOrder = 0;
        ShowObject(i, 1);
    }
    const int next = answersRand->getRandom(false);
    Log::info("Listen-and-find round " + std::to_string(asked) + " of " + std::to_string(toAsk) + ": " +
              shownName(*answers[static_cast<std::size_t>(next)]) + " in slot " + std::to_string(next));
    platform::Ref<ListenAndFindGame> self(this);
    // The name waits as long as the colour tweens last, so the pictures are back to full colour
    // when it starts. Clicks stay off meanwhile, as currentIndex still holds the previous slot.
    invoke([self, next] {
        if (self && !self->isDead()) self->startRoutine(AnswerSound(self.get(), next, false));
    }, timeToShowAnswer);
}

// Prefers the renderer saved for the shown variant and falls back to the one on the child itself.
// The result can be null, so callers test it.
platform::SpriteRenderer* ListenAndFindGame::spriteOf(std::size_t slot) const {
    const ObjectSequence& s = *answers[slot];
    const std::size_t shown = s.CurrentChildIndex();
    if (shown < s.SavedComponents.size())
        if (auto* saved = dynamic_cast<platform::SpriteRenderer*>(s.SavedComponents[shown].get())) return saved;
    platform::SceneObject* child = s.CurrentChild();
    return child ? child->getComponent<platform::SpriteRenderer>() : nullptr;
}

// The value is the alpha and also picks the brightness: 1 gives full colour, while 0.5 gives
// {0.25, 0.25, 0.25, 0.5}. The exact comparison works because callers pass the literals 1 and 0.5.
void ListenAndFindGame::ShowObject(std::size_t slot, float value) {
    platform::SpriteRenderer* sprite = spriteOf(slot);
    if (!sprite) return;
    const float a = value == 1 ? 1.0f : 0.25f;
    // The slot's previous tween is ended first, or two tweens would write the same colour, as when
    // a wrong pick is quickly followed by the right one.
    looks_[slot].kill(false);
    looks_[slot] = platform::tween::color(*sprite, {a, a, a, value}, timeToShowAnswer).setEase(platform::Ease::Linear);
}

void ListenAndFindGame::onListen(MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || isDead()) return;
    // Silences the name before it starts over, so that two copies do not overlap. canClick stays
    // true, so a picture can be picked during the replay.
    if (currentSound) currentSound->Stop();
    startRoutine(AnswerSound(this, currentIndex, true));
}

void ListenAndFindGame::onAnswer(ObjectSequence* slot, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !slot || isDead()) return;
    std::size_t i = 0;
    while (i < answers.size() && answers[i].get() != slot) ++i;
    if (i == answers.size()) return;
    if (static_cast<int>(i) != currentIndex) {
        // Quick wrong picks do not restart the sound while it is still playing. The round stays
        // open, since canClick is not touched on this path.
        if (badFXClip && !sManager->IsPlaying(badFXClip)) sManager->Play(badFXClip);
        Log::info("Bad");
        Log::info("Listen-and-find wrong pick: " + shownName(*slot));
        ShowObject(i, 0.5f);
        return;
    }
    // Closed before the pulse starts: a second click on the right picture would otherwise start
    // another pulse, and its completion would call PutQuestion twice and skip a round.
    canClick = false;
    if (goodFXClip) sManager->Play(goodFXClip);
    Log::info("Good");
    Log::info("Listen-and-find right pick: " + shownName(*slot));
    // Puts the growing picture above its neighbours, which PutQuestion resets to order 0.
    if (auto* sprite = spriteOf(i)) sprite->sortingOrder = 1;
    platform::Ref<ListenAndFindGame> self(this);
    // Two yoyo loops make one trip out and one back, each timeToShowAnswer long, so by default the
    // next round begins after 1 s.
    platform::tween::scale(slot->transform(), 1.5f, timeToShowAnswer)
        .setEase(platform::Ease::Linear)
        .setLoops(2, platform::LoopType::Yoyo)
        .onComplete([self] {
            if (self && !self->isDead()) self->PutQuestion();
        });
    for (std::size_t k = 0; k < answers.size(); ++k)
        if (k != i) ShowObject(k, 0.5f);
}
