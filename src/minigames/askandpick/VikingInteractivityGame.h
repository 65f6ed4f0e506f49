#pragma once
// An ask-and-pick game (see InteractivityCap1Game2): the right picture is variant 4; the question
// and each name are given a second longer to sink in, and the outro leads to the main interface.
// Its fields are InteractivityCap1Game2's.

#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "platform/reflection/ContentCheck.h"

class VikingInteractivityGame : public InteractivityCap1Game2 {
    PLATFORM_COMPONENT(VikingInteractivityGame)
public:
    template <class F>
    static void describeFields(F& f) {
        InteractivityCap1Game2::describeFields(f);
        f.purpose("An ask-and-pick game: the question, then the cards appear one by one, each named; a wrong pick sounds and greys, the right one flies to the centre in a star burst; variant 4 is right, each name is given a second longer, and it ends to the main interface.");
    }
    // What `magazine --check` asks of it beyond reading its fields (AskAndPickChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);
public:
    const AskAndPickRules& rules() const override { return memberRules(); }
    static const AskAndPickRules& memberRules() {
        static const AskAndPickRules rules{{4}, "", 1.5, 1.0};
        return rules;
    }
};
