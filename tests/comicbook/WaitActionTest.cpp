// WaitAction: ends the frame after its game-time wait; a skip or a switched-off object cancels it.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/WaitAction.h"

using action_test::Stage;
using ComicBook::Actions::WaitAction;

TEST(WaitAction, EndsOnTheFirstFrameAfterItsLengthOfGameTime) {
    Stage s;
    auto& a = s.load<WaitAction>({{"type", "WaitAction"}, {"Length", 1}});
    EXPECT_FLOAT_EQ(a.DoAction(), 1.0f);
    EXPECT_TRUE(a.currentR.running());
    s.h.step(60);  // one second: the wait is over, the action ends next frame
    EXPECT_TRUE(a.done);
    EXPECT_FALSE(a.isComplete);
    s.h.step();
    EXPECT_TRUE(a.isComplete);
    EXPECT_FALSE(a.done);
}

TEST(WaitAction, ASkipOrASwitchedOffObjectCancelsTheWaitWithoutAnEnd) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "switched off");
        Stage s;
        auto& a = s.load<WaitAction>({{"type", "WaitAction"}, {"Length", 0.5}});
        a.DoAction();
        s.h.step(10);
        if (skip)
            a.ForceFinish();
        else
            s.named("Action").setActive(false);
        EXPECT_FALSE(a.currentR.running());
        if (!skip) s.named("Action").setActive(true);
        EXPECT_LT(s.secondsUntilComplete(a, 2), 0);
        EXPECT_FALSE(a.done);
    }
}
