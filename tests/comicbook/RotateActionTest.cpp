// RotateAction: Euler angles from the start to the end the way the rotation mode says.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/RotateAction.h"
#include "platform/core/Transform.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::RotateAction;

// Each mode is read at three points: the start, half way and the end. The half-way reading matters
// most, since different routes can finish at the same angle.
TEST(RotateAction, TurnsFromTheStartToTheEndTheWayItsModeSays) {
    struct Case {
        const char* mode;
        float start, end;  // about z, degrees
        // Written as unwrapped angles. For the two add modes the end is start + end, 30 + 60 = 90,
        // and half way is 30 + 30 = 60.
        float middle, last;
    };
    const Case cases[] = {
        {"Fast", 0, 90, 45, 90},
        {"FastBeyond360", 0, 270, 135, 270},   // the long way round, not -90
        {"LocalAxisAdd", 30, 60, 60, 90},      // adds the end to the start
        {"WorldAxisAdd", 30, 60, 60, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Stage s;
        auto& a = s.load<RotateAction>({{"type", "RotateAction"}, {"ObjectToAnimate", "#target"},
                                        {"startVector", {0, 0, c.start}}, {"endVector", {0, 0, c.end}},
                                        {"rotationMode", c.mode}, {"LengthPerLoop", 1}, {"delayBeforeStart", 0},
                                        {"moveToStartOnPlay", false}});
        a.Init();
        EXPECT_NEAR(s.target().transform().eulerAngles().z, 0, 1e-3);  // not before the action starts
        // The returned length is that of the single one-second loop.
        EXPECT_FLOAT_EQ(a.DoAction(), 1.0f);
        EXPECT_NEAR(s.target().transform().eulerAngles().z, c.start, 1e-3);
        s.h.step(30);  // half of the one-second pass
        float z = s.target().transform().eulerAngles().z;
        // Euler angles may be read as 0 to 360, so both sides are folded to at most 180 before
        // comparing. For FastBeyond360 the half-way angle is 135, while the short way round would
        // give -45.
        EXPECT_NEAR(z > 180 ? z - 360 : z, c.middle > 180 ? c.middle - 360 : c.middle, 1.0);
        // A negative result means the action did not complete in the time given, so a value above
        // 0 shows that it ended.
        EXPECT_GT(s.secondsUntilComplete(a, 1), 0);
        z = s.target().transform().eulerAngles().z;
        // 270 and -90 fold to the same value, so this check alone could not tell the long way
        // round from the short one.
        EXPECT_NEAR(z > 180 ? z - 360 : z, c.last > 180 ? c.last - 360 : c.last, 0.05);
    }
}

TEST(RotateAction, ASkipDuringTheDelayTurnsToTheEndAtOnce) {
    Stage s;
    auto& a = s.load<RotateAction>({{"type", "RotateAction"}, {"ObjectToAnimate", "#target"},
                                    {"endVector", {0, 0, 40}}, {"LengthPerLoop", 1}, {"delayBeforeStart", 2}});
    a.Init();
    a.DoAction();
    // Ten frames are about 0.17 seconds, well inside the delay of 2.
    s.h.step(10);
    EXPECT_NEAR(s.target().transform().eulerAngles().z, 0, 1e-3);
    a.ForceFinish();
    // The turn had not begun, yet the skip must still apply the end value and complete the action,
    // not merely cancel the delay.
    EXPECT_NEAR(s.target().transform().eulerAngles().z, 40, 0.05);
    EXPECT_TRUE(a.isComplete);
}
