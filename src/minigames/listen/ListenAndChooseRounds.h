#pragma once
// What every listen-and-choose game shares: a spoken instruction, then round after round a voice
// names one of the pictures on screen and the child clicks it. A wrong picture turns grey and
// stops reacting until the next round; the right one freezes, a burst of stars plays on it and
// the next round starts when the stars are done. A listen-again button repeats the current name
// (it shows its pressed look, its child 1, for half a second). When every picture has been asked
// for, the game ends through die with the level its class names.
//
// The games differ in how their answers are held (object sequences whose shown child is dealt,
// or plain objects with fixed pictures) and in a few steps of a round; each states only that
// through the hooks below. A game whose content cannot be played (see contentFaults) logs every
// fault and does not start, instead of stalling in front of a child.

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
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Template.h"

namespace VetraUtils::Sound {
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class ParticleSystemEvent;

class ListenAndChooseRounds : public ComicBookGameScript {
public:
    // The right-answer and wrong-answer sounds (layer "SFX").
    std::shared_ptr<const platform::AudioClip> goodFX, badFX;
    // The instruction, played once at the start (layer "SFX").
    std::shared_ptr<const platform::AudioClip> qClip;
    // The name of each picture: entry k names variant k (layer "VOICE").
    std::vector<std::shared_ptr<const platform::AudioClip>> Clips;
    // The star burst played on a right pick; its ParticleSystemCleaner says when it is done.
    platform::Template starsFX;
    // The listen-again button: child 0 its normal look, child 1 its pressed look.
    platform::Ref<platform::SceneObject> relistenBtn;
    // Whether a click on a picture or the listen-again button counts now.
    bool canClick = false;

    // The variant asked for in the current round (none before the first round).
    std::optional<int> target() const { return target_; }
    // Rounds asked so far, the current one included.
    int roundsAsked() const { return round_; }
    // Whether the game found its content playable and started.
    bool started() const { return started_; }

    // What a click on answer `i` (its position in AnswersSequence) does.
    void answerClicked(std::size_t i, MouseEventType type);
    // What a click on the listen-again button does.
    void relistenClicked(MouseEventType type);

    template <class F>
    static void describeRoundFields(F& f) {
        describeGameFields(f);
        f.field("goodFX", &ListenAndChooseRounds::goodFX);
        f.field("badFX", &ListenAndChooseRounds::badFX);
        f.field("qClip", &ListenAndChooseRounds::qClip);
        f.field("Clips", &ListenAndChooseRounds::Clips);
        f.field("starsFX", &ListenAndChooseRounds::starsFX);
        f.field("relistenBtn", &ListenAndChooseRounds::relistenBtn);
        f.field("canClick", &ListenAndChooseRounds::canClick);
    }

protected:
    void start() override;
    void update() override;

    // --- what a game says about its answers ---
    virtual std::size_t answerCount() const = 0;
    // The object that takes the clicks and carries the 2D box collider.
    virtual platform::SceneObject* answerObject(std::size_t i) const = 0;
    // The object the grey and icy looks go on: the answer's shown picture.
    virtual platform::SceneObject* answerLook(std::size_t i) const { return answerObject(i); }
    // How many rounds the game asks: the variants (or the answers) the target is drawn from.
    virtual int roundCount() const = 0;
    // Whether answer i shows the variant `variant`.
    virtual bool shows(std::size_t i, int variant) const = 0;
    // A name for a variant in the log (its picture's object name).
    virtual std::string variantName(int variant) const = 0;
    // What makes the content unplayable, one line each; empty when it can be played.
    virtual std::vector<std::string> contentFaults() const;
    // The scene the outro opens at the end (empty: the main interface).
    virtual std::string endLevel() const { return {}; }

    // --- the steps a game may change ---
    // At the start: subscribes each answer's clicks (and deals the pictures, where it deals).
    virtual void dealAndSubscribe() = 0;
    // Whether the answers pop in, one after the other, when the game starts.
    virtual bool popsInAtStart() const { return true; }
    // Seconds waited after the instruction before the first round.
    virtual float waitAfterInstruction() const { return 0; }
    // A second delay after which clicks are taken in a round (the shorter wins); none: the name.
    virtual std::optional<float> clickDelayCap() const { return std::nullopt; }
    // Whether a right answer stays answered (and is never restored) for the rest of the game.
    virtual bool keepsAnswered() const { return true; }
    // Before the target is drawn: restores every answer not answered yet.
    virtual void prepareRound();
    // After the target is drawn, before its name is said.
    virtual void targetDrawn(int /*variant*/) {}
    // The looks of a wrong, a right and a restored answer.
    virtual void showWrong(std::size_t i);
    virtual void showRight(std::size_t i);
    virtual void restore(std::size_t i);
    // After the stars, with rounds left.
    virtual void continueAfterStars() { NextQ(); }

    // The next round: restore, draw the target, say its name, take clicks once it is said.
    void NextQ();
    // Enables or disables an answer's 2D box collider.
    static void setClickable(platform::SceneObject* answer, bool on);
    // Pops an object in: scale 0 → 1 over 0.5 s, out-back, after `delay`.
    static void popIn(platform::SceneObject& object, float delay);

    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::vector<std::shared_ptr<VetraUtils::Sound::SoundClip>> Sounds;
    std::shared_ptr<VetraUtils::Sound::SoundClip> qSoundClip, goodFXClip, badFXClip;
    std::optional<VetraUtils::GameUtil::Randomizer> answRandom;
    bool rellPressed = false;
    float pressDelay = 0;

private:
    static platform::Routine PutQ(ListenAndChooseRounds* self);
    static platform::Routine EnableMouse(ListenAndChooseRounds* self, int round, float seconds);
    void starsDone();
    void subscribeRelisten();

    bool started_ = false;
    int round_ = 0;
    bool roundWon_ = false;
    std::optional<int> target_;
    std::vector<bool> answered_;  // answered right (CompletedQ)
    std::vector<bool> wrong_;     // picked wrong in this round
};
