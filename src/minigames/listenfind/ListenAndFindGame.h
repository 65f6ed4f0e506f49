#pragma once
// The listen-and-find game: the pictures are dealt once, one variant to each of the n answer
// slots, and then `toAsk` rounds ask for the picture of another slot each: a voice names it, the
// child finds it, and the listen button says the name again (a second press starts the name and
// the button's playing look over). A wrong pick dims that picture until the next round; the
// right one pulses (grows and shrinks back) and the next round starts. After the last round the
// game ends through its outro to the scene its member names.
//
// InteractivitateCap2Game2 and InteractivitateCap5Game1 are this game; they differ in the scene
// they end to and in the pop-in of the pictures at the start (the second only).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/MouseEventType.h"
#include "minigames/ComicBookGameScript.h"
#include "minigames/Randomizer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "visual/ObjectSequence.h"

namespace platform {
class SpriteRenderer;
}

namespace VetraUtils::Sound {
class AudibleSound;
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class ListenAndFindGame : public ComicBookGameScript {
public:
    using ClipPtr = std::shared_ptr<const platform::AudioClip>;
    using SoundClipPtr = std::shared_ptr<VetraUtils::Sound::SoundClip>;

    // Authored.
    // The n answer slots, each with the same picture variants as children (at least n), a saved
    // sprite renderer per variant and a 2D box collider.
    std::vector<platform::Ref<ObjectSequence>> answers;
    // Entry 0 is the opening question, entry k + 1 the name of variant k.
    std::vector<ClipPtr> answersFX;
    ClipPtr goodFX, badFX;
    // Seconds of pause after the opening question.
    float timeBetweenSounds = 1.0f;
    // Seconds of the show, dim and pulse tweens, and of the pause before each name.
    float timeToShowAnswer = 0.5f;
    // The listen button: look 0 idle, look 1 while the name replays.
    platform::Ref<ObjectSequence> listenButton;
    // The number of rounds, at most n.
    std::int32_t toAsk = 1;
    // The rounds started so far.
    std::int32_t asked = 0;

    // Run time.
    std::optional<VetraUtils::GameUtil::Randomizer> answersRand;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::vector<SoundClipPtr> answersFXClips;
    SoundClipPtr goodFXClip, badFXClip;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> currentSound;
    bool canClick = false;
    // The slot being asked for; -1 while the opening question plays.
    int currentIndex = -1;
    platform::RoutineHandle answerSoundCorutine;

    // The game found its content unusable and did not start.
    bool refused() const { return refused_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A listen-and-find game: the pictures are dealt once, then a voice names one a round (the listen button says it again); a wrong pick dims, the right one pulses; after toAsk rounds it ends through \"GameOutro\".");
        f.field("answers", &ListenAndFindGame::answers);
        f.field("answersFX", &ListenAndFindGame::answersFX);
        f.field("goodFX", &ListenAndFindGame::goodFX);
        f.field("badFX", &ListenAndFindGame::badFX);
        f.field("timeBetweenSounds", &ListenAndFindGame::timeBetweenSounds);
        f.field("timeToShowAnswer", &ListenAndFindGame::timeToShowAnswer);
        f.field("listenButton", &ListenAndFindGame::listenButton);
        f.field("toAsk", &ListenAndFindGame::toAsk);
    }

protected:
    void start() override;

    // What the members say: the scene the game ends to (empty: the main interface), and whether
    // the pictures pop in one after another at the start.
    virtual std::string endLevel() const = 0;
    virtual bool popsIn() const { return false; }

private:
    void InitLevel();
    static platform::Routine AnswerSound(ListenAndFindGame* self, int index, bool replay);
    static platform::Routine ListenLook(ListenAndFindGame* self, float seconds);
    void PutQuestion();
    void ShowObject(std::size_t slot, float value);
    platform::SpriteRenderer* spriteOf(std::size_t slot) const;
    void onListen(MouseEventType type);
    void onAnswer(ObjectSequence* slot, MouseEventType type);

    bool refused_ = false;
    // Per slot, its colour tween (the last look asked for wins).
    std::vector<platform::Tween> looks_;
};
