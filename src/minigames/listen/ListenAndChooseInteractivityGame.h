#pragma once
// The listen-and-choose game whose answers are object sequences: every answer object holds the
// same picture variants in the same order, as many answer objects as variants, and the game
// deals each answer object a different variant when it starts, so every variant is on screen
// once. Each variant is asked for once, in random order; the outro leads to the main interface.
//
//   { "type": "ListenAndChooseInteractivityGame", "AnswersSequence": ["#a0", "#a1", "#a2"],
//     "Clips": ["voices/listen/car", ...], "qClip": "...", "goodFX": "...", "badFX": "...",
//     "starsFX": "@StarBurst", "relistenBtn": "#listen" }

#include "minigames/listen/ListenAndChooseRounds.h"
#include "visual/ObjectSequence.h"
#include "platform/reflection/ContentCheck.h"

class ListenAndChooseInteractivityGame : public ListenAndChooseRounds {
    PLATFORM_COMPONENT(ListenAndChooseInteractivityGame)
public:
    // The answer objects; each carries a 2D box collider.
    std::vector<platform::Ref<ObjectSequence>> AnswersSequence;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A listen-and-choose game: after the instruction a voice names one picture a round and the child clicks it; a wrong one greys until the next round, the right one freezes under a star burst; after every picture it ends through \"GameOutro\" to the main interface.");
        describeRoundFields(f);
        f.field("AnswersSequence", &ListenAndChooseInteractivityGame::AnswersSequence);
    }
    // What `magazine --check` asks of it beyond reading its fields (ListenAndChooseChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::size_t answerCount() const override { return AnswersSequence.size(); }
    platform::SceneObject* answerObject(std::size_t i) const override;
    platform::SceneObject* answerLook(std::size_t i) const override;
    int roundCount() const override;
    bool shows(std::size_t i, int variant) const override;
    std::string variantName(int variant) const override;
    std::vector<std::string> contentFaults() const override;
    void dealAndSubscribe() override;

    // Whether the answers must be exactly as many as the variants (else at most as many).
    virtual bool everyVariantOnScreen() const { return true; }
    // Subscribes the answers' clicks.
    void subscribeAnswers();
};
