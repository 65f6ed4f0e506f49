// ActivateGOAction: switches at once, ends at the end of that frame; a skip switches as well.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/ActivateGOAction.h"

using action_test::Stage;
using ComicBook::Actions::ActivateGOAction;

TEST(ActivateGOAction, SwitchesAtOnceAndEndsAtTheEndOfThatFrame) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Stage s;
        auto& a = s.load<ActivateGOAction>({{"type", "ActivateGOAction"}, {"target", "#target"}, {"EndState", on}});
        // Starts from the opposite state, so the check after DoAction can pass only if the action
        // really switched the object.
        s.target().setActive(!on);
        EXPECT_FLOAT_EQ(a.DoAction(), 0.0f);
        EXPECT_EQ(s.target().activeSelf(), on);
        EXPECT_FALSE(a.isComplete);  // never inside DoAction
        // Completion waits for the end of the frame, so one step is enough to see it.
        s.h.step();
        EXPECT_TRUE(a.isComplete);
    }
}

// ForceFinish without DoAction must still leave the object in its end state, yet report no
// completion: the extra step shows that none arrives late either.
TEST(ActivateGOAction, ASkipAppliesTheEndStateAlsoWhenTheActionNeverStarted) {
    Stage s;
    auto& a = s.load<ActivateGOAction>({{"type", "ActivateGOAction"}, {"target", "#target"}, {"EndState", false}});
    a.ForceFinish();
    EXPECT_FALSE(s.target().activeSelf());
    s.h.step();
    EXPECT_FALSE(a.isComplete);
}
