#pragma once
// The two-choice game: each round shows two pictures, a voice names the one to pick, and the
// child clicks it. The picture variants of the answer objects are split in halves: variants
// 0 .. m/2 - 1 are good (each named by its clip in Clips), m/2 .. m - 1 bad. A round shows one
// good picture, the one named, and one bad picture, on random sides. A wrong click greys the bad
// picture, which fades out a second later; the right click fades the other picture, moves the
// chosen one to the centre in a burst of stars and, behind a fade to black, the next round is
// dealt with both answers back at their places and fully visible. When every good picture has
// been asked (m/2 rounds, each bad picture shown once too) the game ends to the main interface.
//
// CarnivalInteractivityGame, AstronautInteractivityGame and AirplaneInteractivityGame are this
// game; they differ only in their scenes.

#include <memory>
#include <optional>
#include <vector>

#include "input/MouseEventType.h"
#include "minigames/ComicBookGameScript.h"
#include "minigames/Randomizer.h"
#include "navigation/FadeScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "visual/ObjectSequence.h"


namespace VetraUtils::Sound {
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class TwoChoiceInteractivityGame : public ComicBookGameScript {
public:
    using ClipPtr = std::shared_ptr<const platform::AudioClip>;
    using SoundClipPtr = std::shared_ptr<VetraUtils::Sound::SoundClip>;

    // Authored.
    // The name of each good picture: entry k names variant k.
    std::vector<ClipPtr> Clips;
    // The spoken instruction.
    ClipPtr qClip;
    ClipPtr goodFX, badFX;
    // The star burst of a right pick (a ParticleSystemCleaner template: "@StarBurst").
    platform::Template starsFX;
    // The two answer objects, each with the same picture variants as children, a 2D box
    // collider on the object and a sprite renderer on each variant.
    std::vector<platform::Ref<ObjectSequence>> Answers;
    // Whether a click counts: false until the round's name has been said.
    bool canClick = false;

    // Run time.
    std::optional<VetraUtils::GameUtil::Randomizer> goodRandom, badRandom;
    std::vector<platform::Vec3> StartPositions;
    platform::Ref<FadeScreen> FSCreen;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::vector<SoundClipPtr> Sounds;
    SoundClipPtr qSound, goodFXClip, badFXClip;

    // The rounds dealt so far, and the good variant of the current one (-1 before the first).
    int roundsDealt() const { return rounds_; }
    int askedVariant() const { return asked_; }
    // The game found its content unusable and did not start.
    bool refused() const { return refused_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A two-choice game: each round shows one good and one bad picture on random sides and names the good one; a wrong pick greys and fades, the right one flies to the centre in a star burst, and the next round is dealt behind a fade to black; it ends to the main interface.");
        f.field("Clips", &TwoChoiceInteractivityGame::Clips);
        f.field("qClip", &TwoChoiceInteractivityGame::qClip);
        f.field("goodFX", &TwoChoiceInteractivityGame::goodFX);
        f.field("badFX", &TwoChoiceInteractivityGame::badFX);
        f.field("starsFX", &TwoChoiceInteractivityGame::starsFX);
        f.field("Answers", &TwoChoiceInteractivityGame::Answers);
        f.field("canClick", &TwoChoiceInteractivityGame::canClick);
    }

protected:
    void onCreate() override { canClick = false; }
    void start() override;

private:
    // The number of picture variants of each answer object (m).
    int variants() const;
    static platform::Routine PutQ(TwoChoiceInteractivityGame* self, float delay);
    void resetAnswers();
    void deal();
    void onAnswer(ObjectSequence* answer, MouseEventType type);
    void onStarsDone();
    void onFade(FadeState state);

    int rounds_ = 0;
    int asked_ = -1;
    bool refused_ = false;
    // The tweens of the round (fades, the move to the centre), ended before the next deal.
    std::vector<platform::Tween> roundTweens_;
};
