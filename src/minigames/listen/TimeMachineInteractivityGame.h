#pragma once
// The time-machine game: each answer (an era) has its time machine beside it. A wrong pick greys
// the machine too, until the next round; a right one switches its machine on and freezes it.
// The first round comes a second after the instruction, and a round takes clicks after its name
// or after a second, whichever is shorter. The outro leads to "cap3game3".

#include "minigames/listen/ListenAndChooseInteractivityGame.h"
#include "platform/reflection/ContentCheck.h"

class TimeMachineInteractivityGame : public ListenAndChooseInteractivityGame {
    PLATFORM_COMPONENT(TimeMachineInteractivityGame)
public:
    // One per answer object, in the same order.
    std::vector<platform::Ref<platform::SceneObject>> TimeMachines;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A listen-and-choose game: after the instruction a voice names one picture a round and the child clicks it; a wrong one greys until the next round, the right one freezes under a star burst, with a time machine beside each picture that greys or lights with it; it goes on to \"cap3game3\".");
        ListenAndChooseInteractivityGame::describeFields(f);
        f.field("TimeMachines", &TimeMachineInteractivityGame::TimeMachines);
    }
    // What `magazine --check` asks of it beyond reading its fields (ListenAndChooseChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    std::string endLevel() const override { return "cap3game3"; }
    float waitAfterInstruction() const override { return 1.0f; }
    std::optional<float> clickDelayCap() const override { return 1.0f; }
    std::vector<std::string> contentFaults() const override;
    void showWrong(std::size_t i) override;
    void showRight(std::size_t i) override;
    void restore(std::size_t i) override;
};
