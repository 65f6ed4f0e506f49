#pragma once
// An ask-and-pick game (see InteractivityCap1Game2): the right picture is variant 0, and the
// game goes on to chapter 6's second one.
// Its fields are InteractivityCap1Game2's.

#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "platform/reflection/ContentCheck.h"

class DungeonInteractivityGame : public InteractivityCap1Game2 {
    PLATFORM_COMPONENT(DungeonInteractivityGame)
public:
    template <class F>
    static void describeFields(F& f) {
        InteractivityCap1Game2::describeFields(f);
        f.purpose("An ask-and-pick game: the question, then the cards appear one by one, each named; a wrong pick sounds and greys, the right one flies to the centre in a star burst; variant 0 is right and it goes on to \"cap6game2\".");
    }
    // What `magazine --check` asks of it beyond reading its fields (AskAndPickChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);
public:
    const AskAndPickRules& rules() const override { return memberRules(); }
    static const AskAndPickRules& memberRules() {
        static const AskAndPickRules rules{{0}, "cap6game2"};
        return rules;
    }
};
