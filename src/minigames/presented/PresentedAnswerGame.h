#pragma once
// The presented-answer games: a voice asks the question, then each answer picture is presented
// in turn (shown, slid or scaled in) while its name is spoken, and only then may the child pick.
// A wrong pick plays the wrong-answer sound (unless it is still playing) and dims, shrinks or
// fades that picture; the right pick brings its picture forward while the others give way, and
// the game ends through die after a star burst or the right-answer sound, or goes on to its next
// level. The games differ only in their rules (PresentedRules); each is a small class over this
// one that names its rules and its own fields.
//
// Each answer slot is an object sequence whose children are the same picture variants, each
// with its sprite renderer saved in the sequence, and a 2D collider on the slot. answersFX[0] is
// the question, answersFX[k + 1] the name of variant k (in the levels game, entry L names the
// pair of level L). A game whose content would stall or break it logs what is wrong, as the
// content checker reports it, and does not start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/ComicBookGameScript.h"
#include "minigames/Randomizer.h"
#include "minigames/presented/PresentedAnswerChecks.h"
#include "minigames/presented/PresentedAnswerRules.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Template.h"
#include "visual/ObjectSequence.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform
namespace VetraUtils::Sound {
class AudibleSound;
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class PresentedAnswerGame : public ComicBookGameScript {
public:
    // Authored, common to the family.
    std::vector<platform::Ref<ObjectSequence>> answers;
    std::vector<std::shared_ptr<const platform::AudioClip>> answersFX;
    std::shared_ptr<const platform::AudioClip> goodFX, badFX;
    float timeBetweenSounds = 0.5f;
    float timeToShowAnswer = 0.5f;

    // Authored by the games whose rules use them.
    platform::Template starFX;
    std::vector<platform::Ref<ObjectSequence>> listenButtons;
    std::vector<std::int32_t> wrongIndexes;
    std::int32_t toAsk = 1;

    // Run time.
    std::optional<VetraUtils::GameUtil::Randomizer> answersRand;
    std::optional<VetraUtils::GameUtil::Randomizer> wrongNumberRand;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::vector<std::shared_ptr<VetraUtils::Sound::SoundClip>> answersFXClips;
    std::shared_ptr<VetraUtils::Sound::SoundClip> goodFXClip, badFXClip;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> currentSound;
    bool canClick = false;
    std::int32_t asked = 0;

    const presented::PresentedRules& rules() const { return rules_; }
    // The variant a slot shows (-1 for no such slot).
    int shownVariant(std::size_t slot) const;
    // What the game's content lacks to be played to its end; empty when it can be.
    std::vector<presented::GameFault> contentFaults() const;

    // A click on a slot or a listen button while picking; what the pointer subscriptions call.
    void answerClicked(std::size_t slot);
    void listenClicked(std::size_t button);

    template <class F>
    static void describePresentedFields(F& f) {
        f.field("answers", &PresentedAnswerGame::answers);
        f.field("answersFX", &PresentedAnswerGame::answersFX);
        f.field("goodFX", &PresentedAnswerGame::goodFX);
        f.field("badFX", &PresentedAnswerGame::badFX);
        f.field("timeBetweenSounds", &PresentedAnswerGame::timeBetweenSounds);
        f.field("timeToShowAnswer", &PresentedAnswerGame::timeToShowAnswer);
    }

protected:
    explicit PresentedAnswerGame(const presented::PresentedRules& rules) : rules_(rules) {}
    // The variants that are right.
    virtual std::vector<int> rightVariants() const = 0;

    void start() override;

private:
    void PutQuestion();
    void dealEachVariantOnce();
    void dealRightAmongWrongs();
    void logDeal() const;
    // Tweens the slot's current picture to the show value, the way the rules' show kind says.
    void ShowObject(std::size_t slot, float value);
    bool isRight(int variant) const;
    void wrongPick(std::size_t slot);
    void rightPick(std::size_t slot);
    void EndGame();
    // A copy of starFX at `at`; the game ends when it is done (at once without one).
    void burstStars(platform::Vec3 at);
    void finish();
    // The transform the effects move: the slot's, or its shown variant's.
    platform::Transform* effectTarget(std::size_t slot) const;
    platform::SpriteRenderer* picture(std::size_t slot) const;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> play(const std::shared_ptr<VetraUtils::Sound::SoundClip>& clip);
    std::shared_ptr<VetraUtils::Sound::SoundClip> nameClip(int entry) const;

    static platform::Routine AnswerSoundShowWhileNaming(PresentedAnswerGame* self);
    static platform::Routine AnswerSoundArriveThenName(PresentedAnswerGame* self);
    static platform::Routine LoadImages(PresentedAnswerGame* self, bool first);
    static platform::Routine NextLevelAfterName(PresentedAnswerGame* self, std::size_t slot, int variant);

    const presented::PresentedRules& rules_;
    bool endGameStarted_ = false;
    bool finished_ = false;
};
