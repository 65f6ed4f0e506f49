#pragma once
// The ask-and-pick games: one question. A voice asks it, the answer slots appear one by one and
// the picture each shows is named aloud, then the child picks. A wrong pick sounds, greys that
// picture and leaves its slot unclickable; the right one flies to the centre of the screen, a
// burst of stars plays there, and the game ends (die).
//
// Every slot is an ObjectSequence whose children are the same picture variants in the same
// order; `Clips`[k] names variant k. Variant 2 is always dealt, on a slot that is never the last;
// the other slots show distinct variants drawn at random, and the game's right picture is always
// among them. This class is the family's first game; the others (LocalizationInteractivityGame,
// VikingInteractivityGame, DungeonInteractivityGame, PilotInteractivityGame) differ only in their
// AskAndPickRules.
//
// A game whose content cannot be played (too few variants, a variant without its name, slots
// that differ, a right picture no slot can show, a next scene that does not exist) logs each
// fault with its field and does not start; `magazine --check` reports the same.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "minigames/ComicBookGameScript.h"
#include "minigames/Randomizer.h"
#include "minigames/askandpick/AskAndPickRules.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/scene/Template.h"
#include "visual/ObjectSequence.h"

namespace VetraUtils::Sound {
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class ParticleSystemEvent;
struct AskAndPickLayout;

class InteractivityCap1Game2 : public ComicBookGameScript {
    PLATFORM_COMPONENT(InteractivityCap1Game2)
public:
    // Authored.
    std::shared_ptr<const platform::AudioClip> GoodFX;
    std::shared_ptr<const platform::AudioClip> BadFX;
    // The name of each picture variant: entry k names variant k.
    std::vector<std::shared_ptr<const platform::AudioClip>> Clips;
    std::shared_ptr<const platform::AudioClip> AskClip;
    // The star burst played at the centre after the right pick ("@StarBurst"); its
    // ParticleSystemEvent (a ParticleSystemCleaner) says when it is over.
    platform::Template starsFX;
    // The answer slots, each with a BoxCollider2D on its object.
    std::vector<platform::Ref<ObjectSequence>> ObjSequence;
    // Whether a click counts: false while the question is asked and after the right pick.
    bool canClick = true;

    // Run time.
    std::optional<VetraUtils::GameUtil::Randomizer> ObjRandom;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::vector<std::shared_ptr<VetraUtils::Sound::SoundClip>> Sounds;
    std::shared_ptr<VetraUtils::Sound::SoundClip> AskSound;
    std::shared_ptr<VetraUtils::Sound::SoundClip> goodFXSound;
    std::shared_ptr<VetraUtils::Sound::SoundClip> badFXSound;

    // What tells this game from the rest of its family.
    virtual const AskAndPickRules& rules() const { return memberRules(); }
    static const AskAndPickRules& memberRules();

    // The slot's pointer events: a CLICK while picking is an answer. Frame thread only.
    void OnSlotEvent(ObjectSequence* slot, MouseEventType type);
    // Whether the variant is one of this game's right pictures.
    bool isCorrectVariant(int variant) const;
    // Whether the content let the game start (false: its faults have been logged).
    bool started() const { return started_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("An ask-and-pick game: the question, then the cards appear one by one, each named; a wrong pick sounds and greys, the right one flies to the centre in a star burst; variant 2 is right and it goes on to \"cap1game3\".");
        f.field("GoodFX", &InteractivityCap1Game2::GoodFX);
        f.field("BadFX", &InteractivityCap1Game2::BadFX);
        f.field("Clips", &InteractivityCap1Game2::Clips);
        f.field("AskClip", &InteractivityCap1Game2::AskClip);
        f.field("starsFX", &InteractivityCap1Game2::starsFX);
        f.field("ObjSequence", &InteractivityCap1Game2::ObjSequence);
        f.field("canClick", &InteractivityCap1Game2::canClick);
    }
    // What `magazine --check` asks of it beyond reading its fields (AskAndPickChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;

private:
    // The content as the running scene holds it, for the same checks `magazine --check` makes.
    AskAndPickLayout layout() const;
    static platform::Routine PutQ(InteractivityCap1Game2* self);
    void play(const std::shared_ptr<VetraUtils::Sound::SoundClip>& sound);
    // Shows the variant on the slot and says so in the log.
    void deal(std::size_t slot, int variant);
    void wrongPick(ObjectSequence& slot);
    void rightPick(ObjectSequence& slot);
    void flightDone();
    void StarsDone(ParticleSystemEvent* stars);
    std::string variantName(const ObjectSequence& slot, int variant) const;

    bool started_ = false;
    bool ending_ = false;
};
