/*
 * Runs one ask-and-pick round from setup to outro. start registers the sounds, checks the content
 * and, if no fault is an error, hooks a click handler to each slot and launches PutQ, which asks
 * the question, deals and names the slots in turn and only then sets canClick. Clicks reach
 * OnSlotEvent, which goes to wrongPick, after which the child may try again, or to rightPick,
 * which leads through flightDone and StarsDone to die. Judging, dealing and pauses read rules(),
 * so a derived game changes them by overriding that one method.
 */
#include "minigames/askandpick/InteractivityCap1Game2.h"

#include <algorithm>

#include "input/SequenceMouseEvent.h"
#include "minigames/askandpick/AskAndPickContent.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "visual/ParticleSystemEvent.h"

using VetraUtils::Sound::SoundClip;
using VetraUtils::Sound::SoundManager;

namespace {

// The variant every game places on one slot that is not the last.
constexpr int kPlacedVariant = 2;
// Each slot grows to full size over this long, and its name follows after it.
constexpr double kSlotAppears = 0.5;
constexpr float kFlight = 0.5f;

std::string shownBy(const platform::SceneObject* variant) {
    if (!variant) return {};
    if (auto* renderer = variant->getComponent<platform::SpriteRenderer>(); renderer && renderer->sprite)
        return renderer->sprite->name;
    return variant->name();
}

}  // namespace

const AskAndPickRules& InteractivityCap1Game2::memberRules() {
    static const AskAndPickRules rules{{2}, "cap1game3"};
    return rules;
}

// Goes through the virtual rules(), so a derived game is judged by its own list: with {4}, index 4
// is right and 2 is wrong.
bool InteractivityCap1Game2::isCorrectVariant(int variant) const {
    const auto& right = rules().correctVariants;
    return std::find(right.begin(), right.end(), variant) != right.end();
}

// Slots and colliders each get one entry per element of ObjSequence, an empty reference included
// (no variant list, false for the collider), so index i means the same slot in both.
AskAndPickLayout InteractivityCap1Game2::layout() const {
    AskAndPickLayout out;
    for (const auto& slot : ObjSequence) {
        out.colliders.push_back(slot && slot->sceneObject().getComponent<platform::BoxCollider2D>());
        if (!slot) {
            out.slots.emplace_back();
            continue;
        }
        std::vector<std::string> variants;
        for (const auto& child : slot->children) variants.push_back(shownBy(child.get()));
        out.slots.emplace_back(std::move(variants));
    }
    for (const auto& clip : Clips) out.clips.push_back(static_cast<bool>(clip));
    out.askClip = static_cast<bool>(AskClip);
    out.goodFX = static_cast<bool>(GoodFX);
    out.badFX = static_cast<bool>(BadFX);
    out.starsFX = static_cast<bool>(starsFX);
    const std::string& next = rules().nextLevel;
    out.nextLevelExists = next.empty() || Navigator::hasScene(next);
    out.missingSceneText = "no scene \"" + next + "\"";
    return out;
}

void InteractivityCap1Game2::start() {
    VetraUtils::Sound::SoundState::current().reset();
    sManager = SoundManager::getInstance();
    auto add = [this](const std::shared_ptr<const platform::AudioClip>& clip, const std::string& layer) {
        return clip ? sManager->addSound(clip, layer) : nullptr;
    };
    Sounds.clear();
    // A missing clip still pushes a null, so Sounds[k] stays the name of variant k; skipping it
    // would shift the later names by one.
    for (const auto& clip : Clips) Sounds.push_back(add(clip, SoundManager::VOICE));
    AskSound = add(AskClip, SoundManager::VOICE);
    goodFXSound = add(GoodFX, SoundManager::SFX);
    badFXSound = add(BadFX, SoundManager::SFX);
    canClick = false;

    // Content that cannot be played to its end is reported instead of stalling the child.
    bool playable = true;
    for (const AskAndPickFault& fault : findAskAndPickFaults(rules(), layout())) {
        const std::string text = std::string(typeName()) + " on " + sceneObject().name() + ": field '" +
                                 fault.field + "': " + fault.message;
        if (fault.error) {
            platform::Log::error(text);
            playable = false;
        } else {
            platform::Log::warning(text);
        }
    }
    if (!playable) {
        platform::Log::error(std::string(typeName()) + " on " + sceneObject().name() +
                             ": the game does not start until its content is mended.");
        return;
    }

    // Needs a non-null first slot, so it has to stay after the return above. That slot's count
    // stands for all of them; five variants give the bounds 0 and 4.
    const int variants = static_cast<int>(ObjSequence.front()->children.size());
    ObjRandom.emplace(0, variants - 1, false);
    // A slot may outlive the game: its handler checks the game is still there.
    platform::Ref<InteractivityCap1Game2> self(this);
    for (auto& slot : ObjSequence)
        slot->sceneObject().addComponent<SequenceMouseEvent>().MouseEvent.add(
            this, [self](ObjectSequence* target, MouseEventType type) {
                if (auto* game = self.get()) game->OnSlotEvent(target, type);
            });
    started_ = true;
    startRoutine(PutQ(this));
}

void InteractivityCap1Game2::play(const std::shared_ptr<SoundClip>& sound) {
    if (sound && sManager) sManager->Play(sound);
}

std::string InteractivityCap1Game2::variantName(const ObjectSequence& slot, int variant) const {
    if (variant < 0 || static_cast<std::size_t>(variant) >= slot.children.size() || !slot.children[variant])
        return "?";
    return slot.children[variant]->name();
}

// Sets the index that OnSlotEvent later judges and PutQ uses to choose the name. The log counts
// slots from 1 but variants from 0, so slot 0 is logged as slot 1.
void InteractivityCap1Game2::deal(std::size_t slot, int variant) {
    ObjectSequence& sequence = *ObjSequence[slot];
    sequence.setCurrentChildIndex(static_cast<std::int32_t>(variant));
    platform::Log::info(std::string(typeName()) + ": slot " + std::to_string(slot + 1) + " shows variant " +
                        std::to_string(variant) + " (" + variantName(sequence, variant) + ")" +
                        (isCorrectVariant(variant) ? ", a right answer" : ""));
}

platform::Routine InteractivityCap1Game2::PutQ(InteractivityCap1Game2* self) {
    // This reference is held across the waits, so a rules() override has to return an object that
    // outlives the routine, as the function-local statics do.
    const AskAndPickRules& rules = self->rules();
    self->play(self->AskSound);
    co_yield platform::waitSeconds((self->AskSound ? self->AskSound->Length() : 0.0) +
                                   rules.pauseAfterQuestion);

    const int slots = static_cast<int>(self->ObjSequence.size());
    auto& random = platform::Random::instance();
    // Never the last slot; with a single slot, that slot.
    const int placed = slots >= 2 ? random.range(0, slots - 1) : 0;
    self->deal(static_cast<std::size_t>(placed), kPlacedVariant);
    // Both fixed variants are blocked before the loop draws anything, so that getRandom does not
    // deal them a second time.
    auto& rule = *self->ObjRandom->randomRule;
    rule.addBlock(kPlacedVariant);
    // A right picture other than variant 2 gets a slot of its own among the others, so that it
    // is on screen even when there are more variants than slots.
    int pinnedSlot = -1, pinnedVariant = -1;
    if (!self->isCorrectVariant(kPlacedVariant) && slots >= 2) {
        const int other = random.range(0, slots - 1);
        // Steps over the placed slot: with placed at 1, a draw of 0 stays 0 and a draw of 1
        // becomes 2, so the two never share a slot.
        pinnedSlot = other >= placed ? other + 1 : other;
        pinnedVariant = rules.correctVariants.front();
        rule.addBlock(pinnedVariant);
    }

    // Each slot takes its growth, its name and the pause in turn: a 1.2 second name with
    // pauseAfterName 1.0 makes 0.5 + 1.2 + 1.0 = 2.7 seconds.
    for (int i = 0; i < slots; ++i) {
        ObjectSequence& slot = *self->ObjSequence[static_cast<std::size_t>(i)];
        platform::tween::scale(slot.transform(), 1.0f, static_cast<float>(kSlotAppears));
        if (i != placed)
            self->deal(static_cast<std::size_t>(i),
                       i == pinnedSlot ? pinnedVariant : self->ObjRandom->getRandom(false));
        co_yield platform::waitSeconds(kSlotAppears);
        // Read back from the slot, which also covers the placed one dealt before the loop. A
        // variant without a sound is shown in silence and waits only for the pause.
        const auto variant = static_cast<std::size_t>(slot.CurrentChildIndex());
        const std::shared_ptr<SoundClip> name = variant < self->Sounds.size() ? self->Sounds[variant] : nullptr;
        self->play(name);
        co_yield platform::waitSeconds((name ? name->Length() : 0.0) + rules.pauseAfterName);
    }
    self->canClick = true;
    platform::Log::info(std::string(self->typeName()) + ": every slot is shown, the child may pick");
}

void InteractivityCap1Game2::OnSlotEvent(ObjectSequence* slot, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !slot || isDead()) return;
    // Silences what is still playing before the pick's own sound starts; in the other order that
    // sound would be stopped too.
    if (sManager) sManager->StopAll();
    if (!isCorrectVariant(static_cast<int>(slot->CurrentChildIndex())))
        wrongPick(*slot);
    else
        rightPick(*slot);
}

void InteractivityCap1Game2::wrongPick(ObjectSequence& slot) {
    play(badFXSound);
    // With its collider off this slot takes no further clicks, while canClick stays true so that
    // the remaining slots can be tried.
    if (auto* box = slot.sceneObject().getComponent<platform::BoxCollider2D>()) box->setEnabled(false);
    if (platform::SceneObject* shown = slot.CurrentChild()) platform::SpriteEffects::addGrayscale(*shown);
    platform::Log::info("Bad!");
}

void InteractivityCap1Game2::rightPick(ObjectSequence& slot) {
    play(goodFXSound);
    for (auto& other : ObjSequence)
        if (other && other.get() != &slot) other->sceneObject().setActive(false);
    platform::Ref<InteractivityCap1Game2> self(this);
    platform::tween::move(slot.transform(), {0, 0, 0}, kFlight)
        .setEase(platform::Ease::InOutBack)
        .onComplete([self] {
            if (auto* game = self.get()) game->flightDone();
        });
    // From here clicks on the flying slot are ignored, so a second flight cannot start.
    canClick = false;
}

void InteractivityCap1Game2::flightDone() {
    // Lets the ending run once: a second completion neither spawns another burst nor reaches
    // StarsDone.
    if (ending_) return;
    ending_ = true;
    ParticleSystemEvent* watcher = nullptr;
    if (starsFX) {
        platform::SceneObject& stars = starsFX.instantiate({0, 0, 0}, platform::Quat{});
        watcher = stars.getComponent<ParticleSystemEvent>();
        if (watcher) {
            platform::Ref<InteractivityCap1Game2> self(this);
            watcher->ParticleSystemDone.add(this, [self](ParticleSystemEvent* done) {
                if (auto* game = self.get()) game->StarsDone(done);
            });
        } else {
            platform::Log::warning(std::string(typeName()) + ": the star burst " + starsFX.name() +
                                   " has no ParticleSystemEvent to say when it is over; the game ends now.");
        }
    }
    platform::Log::info("END GOOD!");
    // With a watcher the end waits for ParticleSystemDone; without one, or without a burst at all,
    // no event would lead to StarsDone, so it is called here.
    if (!watcher) StarsDone(nullptr);
}

void InteractivityCap1Game2::StarsDone(ParticleSystemEvent* /*stars*/) {
    // Set before die so that the destination is already in place when the game ends.
    NextLevel = rules().nextLevel;
    die(1);
}
