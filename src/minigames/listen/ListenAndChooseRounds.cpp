/*
 * Runs the rounds of a listen-and-choose game, from the check of its content to the outro. start()
 * loads the sounds and launches PutQ(), which plays the instruction, has the answers dealt and
 * calls NextQ(); that asks for one variant, and answerClicked() judges the clicks. A right answer
 * sets off the stars, whose end calls starsDone() to go on or finish. canClick, roundWon_ and
 * round_ together decide when clicks count, and derived games change the course through the
 * virtual steps.
 */
#include "minigames/listen/ListenAndChooseRounds.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "minigames/listen/ListenAndChooseFaults.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "visual/ParticleSystemEvent.h"

using VetraUtils::GameUtil::Randomizer;
using VetraUtils::Sound::SoundManager;
namespace Faults = ListenAndChooseFaults;

std::vector<std::string> ListenAndChooseRounds::contentFaults() const {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& field, const std::string& message) {
        faults.push_back("field '" + field + "': " + message);
    };
    const int rounds = roundCount();
    // One missing clip is enough to refuse the game, so the loop stops at the first.
    for (int k = 0; k < rounds; ++k)
        if (static_cast<std::size_t>(k) >= Clips.size() || !Clips[static_cast<std::size_t>(k)]) {
            fault(static_cast<std::size_t>(k) < Clips.size() ? "Clips[" + std::to_string(k) + "]" : "Clips",
                  Faults::missingNameClip(static_cast<std::size_t>(k), Clips.size()));
            break;
        }
    // update() reads children 0 and 1 of the button, hence at least two.
    if (!relistenBtn)
        fault("relistenBtn", Faults::noRelistenButton());
    else if (relistenBtn->transform().childCount() < 2)
        fault("relistenBtn",
              Faults::relistenWithoutLooks(static_cast<std::size_t>(relistenBtn->transform().childCount())));
    if (!starsFX) fault("starsFX", Faults::noStars());
    const std::string level = endLevel();
    if (!level.empty() && !Navigator::hasScene(level)) fault("NextLevel", Faults::levelIsNoScene(level));
    return faults;
}

void ListenAndChooseRounds::start() {
    const auto faults = contentFaults();
    if (!faults.empty()) {
        for (const auto& f : faults)
            platform::Log::error(std::string(typeName()) + " on " + sceneObject().name() + ": " + f);
        platform::Log::error(std::string(typeName()) + " on " + sceneObject().name() +
                             ": the game does not start, its content cannot be played.");
        // With started_ still false, update() does nothing, and neither sounds nor routines are
        // set up.
        return;
    }
    started_ = true;
    answered_.assign(answerCount(), false);
    wrong_.assign(answerCount(), false);

    VetraUtils::Sound::SoundState::current().reset();
    sManager = SoundManager::getInstance();
    auto add = [this](const std::shared_ptr<const platform::AudioClip>& clip, const std::string& layer) {
        // An unset clip stays null, which is why the effects are tested before they are played.
        return clip ? sManager->addSound(clip, layer) : nullptr;
    };
    goodFXClip = add(goodFX, SoundManager::SFX);
    badFXClip = add(badFX, SoundManager::SFX);
    qSoundClip = add(qClip, SoundManager::SFX);
    // Sounds keeps the order of Clips, so a variant number indexes both.
    Sounds.clear();
    for (const auto& clip : Clips) Sounds.push_back(add(clip, SoundManager::VOICE));

    // Holds the variants still to be asked for, 0 to roundCount() - 1, each drawn once; three
    // variants might come as 1, 2, 0.
    answRandom.emplace(0, roundCount() - 1, false);
    // The answers start popping in half a second apart: at 0, 0.5 and 1 s for three.
    if (popsInAtStart())
        for (std::size_t i = 0; i < answerCount(); ++i)
            if (auto* a = answerObject(i)) popIn(*a, static_cast<float>(i) * 0.5f);
    subscribeRelisten();
    startRoutine(PutQ(this));
}

void ListenAndChooseRounds::subscribeRelisten() {
    platform::Ref<ListenAndChooseRounds> self(this);
    GetOrAddComponent<MouseEventSystem>(*relistenBtn)
        .MouseEvent.add(this, [self](platform::SceneObject*, MouseEventType type) {
            if (self) self->relistenClicked(type);
        });
}

platform::Routine ListenAndChooseRounds::PutQ(ListenAndChooseRounds* self) {
    if (self->qSoundClip) self->sManager->Play(self->qSoundClip);
    self->dealAndSubscribe();
    // The answers are dealt while the instruction plays. A 4 s clip and 1 s from
    // waitAfterInstruction() make 5 s; with no wait at all the first round begins at once.
    const float wait = (self->qSoundClip ? self->qSoundClip->Length() : 0.0f) + self->waitAfterInstruction();
    if (wait > 0) co_yield platform::waitSeconds(wait);
    // Opens the clicks before the first name is spoken, so round 1 takes answers during it; later
    // rounds wait for EnableMouse().
    self->canClick = true;
    self->NextQ();
}

void ListenAndChooseRounds::NextQ() {
    // Has to run before targetDrawn(), which may switch the looks whose effects are to be removed.
    prepareRound();
    wrong_.assign(answerCount(), false);
    const int variant = answRandom->getRandom(false);
    target_ = variant;
    ++round_;
    roundWon_ = false;
    targetDrawn(variant);
    platform::Log::info(std::string(typeName()) + ": round " + std::to_string(round_) + " of " +
                        std::to_string(roundCount()) + " asks for " + variantName(variant));
    const auto& name = Sounds[static_cast<std::size_t>(variant)];
    sManager->Play(name);
    // Whichever wait ends first opens the clicks: with a 3 s name and a cap of 1 s they open after
    // 1 s.
    startRoutine(EnableMouse(this, round_, name->Length()));
    if (auto cap = clickDelayCap()) startRoutine(EnableMouse(this, round_, *cap));
}

// Clicks are taken once the wait is over, unless the round it was started for has been won in
// the meantime: a quick right answer must not open the clicks again during its stars.
platform::Routine ListenAndChooseRounds::EnableMouse(ListenAndChooseRounds* self, int round, float seconds) {
    co_yield platform::waitSeconds(seconds);
    // The round number drops waits left over from an earlier round: one started in round 2 does
    // nothing in round 3.
    if (self->round_ == round && !self->roundWon_) self->canClick = true;
}

void ListenAndChooseRounds::prepareRound() {
    // Answers already found keep their frozen look and stay out of play.
    for (std::size_t i = 0; i < answerCount(); ++i)
        if (!answered_[i]) restore(i);
}

void ListenAndChooseRounds::restore(std::size_t i) {
    if (auto* look = answerLook(i)) platform::SpriteEffects::removeGrayscale(*look);
    setClickable(answerObject(i), true);
}

void ListenAndChooseRounds::showWrong(std::size_t i) {
    // Takes the greyed answer out of reach until restore(); wrong_ makes answerClicked() ignore it
    // as well.
    setClickable(answerObject(i), false);
    if (auto* look = answerLook(i)) platform::SpriteEffects::addGrayscale(*look);
}

void ListenAndChooseRounds::showRight(std::size_t i) {
    if (auto* look = answerLook(i)) platform::SpriteEffects::addFrozen(*look);
}

void ListenAndChooseRounds::answerClicked(std::size_t i, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || gameIsDead || !target_ || i >= answerCount()) return;
    if (answered_[i] || wrong_[i]) return;
    platform::SceneObject* answer = answerObject(i);
    if (!shows(i, *target_)) {
        // A wrong answer leaves canClick on, so the child can try another at once.
        wrong_[i] = true;
        platform::Log::info(std::string(typeName()) + ": wrong answer " +
                            (answer ? answer->name() : std::string()));
        if (badFXClip) sManager->Play(badFXClip);
        showWrong(i);
        return;
    }
    // Stays false until the EnableMouse() of the next round.
    canClick = false;
    roundWon_ = true;
    if (keepsAnswered()) answered_[i] = true;
    platform::Log::info(std::string(typeName()) + ": right answer " +
                        (answer ? answer->name() : std::string()));
    showRight(i);
    // Must precede goodFXClip, which it would otherwise cut off too.
    sManager->StopAll();
    if (goodFXClip) sManager->Play(goodFXClip);
    const platform::Vec3 at = answer ? answer->transform().position() : transform().position();
    platform::SceneObject& stars = starsFX.instantiate(at, transform().rotation());
    auto* watcher = stars.getComponent<ParticleSystemEvent>();
    if (!watcher) {
        // A burst that never reports would stall the game: go on as if it had played.
        platform::Log::warning("The star burst " + stars.name() +
                               " has no ParticleSystemCleaner; the next round starts in 1 s.");
        invoke([this] { starsDone(); }, 1.0);
        return;
    }
    platform::Ref<ListenAndChooseRounds> self(this);
    // The stars may finish after the game is gone, so the handler tests self first.
    watcher->ParticleSystemDone.add(this, [self](ParticleSystemEvent*) {
        if (self) self->starsDone();
    });
}

void ListenAndChooseRounds::starsDone() {
    if (gameIsDead) return;
    // After the third of three variants nothing is left to draw and the game ends.
    if (answRandom->randomRule->hasNumbersLeft()) {
        continueAfterStars();
        return;
    }
    platform::Log::info("End game good!");
    // Set before die(), so that the level is in place when the game ends.
    NextLevel = endLevel();
    die(1);
}

void ListenAndChooseRounds::relistenClicked(MouseEventType type) {
    // Ignored while clicks are closed, such as during the stars.
    if (type != MouseEventType::CLICK || !canClick || !target_) return;
    const auto& name = Sounds[static_cast<std::size_t>(*target_)];
    // A name still being spoken is not started a second time, but the button shows its pressed
    // look either way.
    if (!sManager->IsPlaying(name)) sManager->Play(name);
    pressDelay = 0.5f;
    rellPressed = true;
}

void ListenAndChooseRounds::update() {
    if (!started_ || !relistenBtn) return;
    // From 0.5 with frames of 0.2 s the delay goes 0.3, 0.1, -0.1: the third update brings back
    // the normal look.
    if (rellPressed) pressDelay -= static_cast<float>(platform::Time::get().deltaTime());
    auto& t = relistenBtn->transform();
    const bool pressed = pressDelay > 0;
    if (!pressed) rellPressed = false;
    t.child(0).sceneObject().setActive(!pressed);
    t.child(1).sceneObject().setActive(pressed);
}

// An answer that is null or has no collider is passed over, so callers need not test for it.
void ListenAndChooseRounds::setClickable(platform::SceneObject* answer, bool on) {
    if (!answer) return;
    if (auto* collider = answer->getComponent<platform::Collider2D>()) collider->setEnabled(on);
}

// Grows from whatever scale the object has now, so a caller who wants it to appear from nothing
// sets that to 0 first. OutBack overshoots full size a little before settling.
void ListenAndChooseRounds::popIn(platform::SceneObject& object, float delay) {
    platform::tween::scale(object.transform(), platform::Vec3{1, 1, 1}, 0.5f)
        .setEase(platform::Ease::OutBack)
        .setDelay(delay);
}
