// ShakeAction: position, rotation and scale shakes that end where they started.
#include <gtest/gtest.h>

#include <cmath>

#include "ActionFixture.h"
#include "comicbook/actions/ShakeAction.h"
#include "platform/core/Transform.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::ShakeAction;

// Runs the same shake on position, rotation and scale, and follows the one value each should move.
// It must move visibly, return to its starting value and complete after the delay plus both loops.
TEST(ShakeAction, EachKindShakesItsOwnValueAndEndsWhereItStarted) {
    struct Case {
        const char* type;
        // Reads the single number followed for this kind. The lambdas capture nothing, which is
        // what lets them convert to a plain function pointer.
        float (*read)(platform::Transform&);
    };
    // The rotation is folded to at most 180 because a small swing below zero may read as almost
    // 360. Unfolded, -5 would look like a swing of 355.
    const Case cases[] = {
        {"POSITION", [](platform::Transform& t) { return t.position().x; }},
        {"ROTATION", [](platform::Transform& t) { float z = t.localEulerAngles().z; return z > 180 ? z - 360 : z; }},
        {"SCALE", [](platform::Transform& t) { return t.localScale().x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Stage s;
        auto& a = s.load<ShakeAction>({{"type", "ShakeAction"}, {"ObjectToAnimate", "#target"},
                                       {"shakeAmmount", {0.5, 0.5, 20}}, {"shakeType", c.type},
                                       {"LengthPerLoop", 1}, {"loops", 2}, {"delayBeforeStart", 0.25}});
        platform::Transform& t = s.target().transform();
        // Placed away from the origin, so a shake that ended at zero instead of at its start would
        // be noticed.
        t.setPosition({1, 2, 0});
        const float before = c.read(t);
        a.Init();
        EXPECT_NEAR(c.read(t), before, 1e-6);  // no start state
        // Two loops of one second. The 0.25 seconds of delay are not part of the returned length,
        // but they do count in the 2.25 expected below.
        EXPECT_FLOAT_EQ(a.DoAction(), 2.0f);
        float farthest = 0;
        double took = -1;
        // 200 frames are about 3.3 seconds, enough for the 2.25 expected. If the action never
        // completes, took stays -1 and the check on it fails.
        for (int i = 1; i <= 200 && took < 0; ++i) {
            s.h.step();
            // The peak is gathered over every frame, since a single sample could fall where the
            // shake crosses its start.
            farthest = std::max(farthest, std::abs(c.read(t) - before));
            if (a.isComplete) took = i * s.h.frameDelta();
        }
        EXPECT_GT(farthest, 0.05f);
        EXPECT_NEAR(took, 2.25, 0.05);
        EXPECT_NEAR(c.read(t), before, 1e-4);
    }
}

TEST(ShakeAction, ASkipPutsTheTargetBackAtOnce) {
    Stage s;
    auto& a = s.load<ShakeAction>({{"type", "ShakeAction"}, {"ObjectToAnimate", "#target"},
                                   {"shakeAmmount", {1, 1, 0}}, {"LengthPerLoop", 3}, {"delayBeforeStart", 0}});
    a.DoAction();
    // A third of a second into a three-second shake, so the target is still being moved when the
    // skip comes.
    s.h.step(20);
    a.ForceFinish();
    EXPECT_NEAR(s.target().transform().position().x, 0, 1e-5);
    EXPECT_NEAR(s.target().transform().position().y, 0, 1e-5);
    EXPECT_TRUE(a.isComplete);
}
