#pragma once
// The family-tree game: its answers are plain objects with fixed pictures (the portraits), not
// dealt; Clips[i] names answer i and each answer is asked for once. The looks go on the answer
// object itself. The first round comes a second after the instruction, and a round takes clicks
// after its name or after a second, whichever is shorter. The outro leads to the main interface.

#include "minigames/listen/ListenAndChooseRounds.h"
#include "platform/reflection/ContentCheck.h"

class MeryatumFamilyTree : public ListenAndChooseRounds {
    PLATFORM_COMPONENT(MeryatumFamilyTree)
public:
    // The answers; each carries a 2D box collider.
    std::vector<platform::Ref<platform::SceneObject>> AnswersSequence;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A listen-and-choose game: after the instruction a voice names one picture a round and the child clicks it; a wrong one greys until the next round, the right one freezes under a star burst, over fixed family portraits (nothing is dealt); it ends to the main interface.");
        describeRoundFields(f);
        f.field("AnswersSequence", &MeryatumFamilyTree::AnswersSequence);
    }
    // What `magazine --check` asks of it beyond reading its fields (ListenAndChooseChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::size_t answerCount() const override { return AnswersSequence.size(); }
    platform::SceneObject* answerObject(std::size_t i) const override { return AnswersSequence[i].get(); }
    int roundCount() const override { return static_cast<int>(AnswersSequence.size()); }
    bool shows(std::size_t i, int variant) const override { return i == static_cast<std::size_t>(variant); }
    std::string variantName(int variant) const override;
    std::vector<std::string> contentFaults() const override;
    void dealAndSubscribe() override;
    float waitAfterInstruction() const override { return 1.0f; }
    std::optional<float> clickDelayCap() const override { return 1.0f; }
};
