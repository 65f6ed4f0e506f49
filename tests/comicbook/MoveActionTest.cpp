// MoveAction: the start state, the length with loops and delay, and the skip.
#include <gtest/gtest.h>

#include <cmath>

#include "ActionFixture.h"
#include "comicbook/actions/MoveAction.h"
#include "platform/core/Transform.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::MoveAction;

namespace {

// The pass covers 8 units in 2 seconds, so x changes by 4 each second when linear. Keys in extra
// replace the defaults or add to them.
J move(J extra = J::object()) {
    J fields = {{"type", "MoveAction"}, {"ObjectToAnimate", "#target"}, {"startVector", {-4, 1, 0}},
                {"endVector", {4, 1, 0}}, {"LengthPerLoop", 2}, {"delayBeforeStart", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return fields;
}

}  // namespace

TEST(MoveAction, ThreeLoopsOfTwoSecondsAfterHalfASecondLastSixAndEndAboutSixAndAHalfSecondsOn) {
    Stage s;
    auto& a = s.load<MoveAction>(move({{"loops", 3}, {"delayBeforeStart", 0.5}}));
    a.Init();
    // The returned length is loops times pass, 3 * 2 = 6, and leaves out the delay of 0.5; the
    // time measured next includes it.
    EXPECT_FLOAT_EQ(a.DoAction(), 6.0f);
    // The limit of 8 seconds lies above the expected 6.5, so the move has room to complete by
    // itself.
    double took = s.secondsUntilComplete(a, 8);
    EXPECT_NEAR(took, 6.5, 0.05);
    EXPECT_NEAR(s.target().transform().position().x, 4, 1e-4);
}

TEST(MoveAction, TheTargetTakesItsStartAtSceneStartOrWhenTheActionStarts) {
    for (bool atSceneStart : {true, false}) {
        SCOPED_TRACE(atSceneStart);
        Stage s;
        auto& a = s.load<MoveAction>(move({{"moveToStartOnPlay", atSceneStart}}));
        a.Init();
        // Without the start state at scene start, the target stays at x 0, where the stage has put
        // it.
        EXPECT_NEAR(s.target().transform().position().x, atSceneStart ? -4 : 0, 1e-5);
        a.DoAction();
        EXPECT_NEAR(s.target().transform().position().x, -4, 1e-5);
        // One second of two gives -4 + 8 * 0.5 = 0.
        s.h.advance(1.0);  // half way along a linear pass
        EXPECT_NEAR(s.target().transform().position().x, 0, 0.2);
        EXPECT_FALSE(a.isComplete);
    }
}

TEST(MoveAction, ASkipJumpsToTheEndOnceAndCompletesOnlyWhatHasStarted) {
    Stage s;
    auto& a = s.load<MoveAction>(move());
    int completions = 0;
    // The handler counts each time completion is raised, so a second one would show as 2.
    a.ActionComplete.add([&](ComicBook::ComicBookAction&) { ++completions; });
    a.Init();
    EXPECT_NEAR(s.target().transform().position().x, -4, 1e-5);
    a.ForceFinish();  // skipped before it started: at its end, but not completed (it never ran)
    s.h.step();
    EXPECT_NEAR(s.target().transform().position().x, 4, 1e-5);
    EXPECT_FALSE(a.isComplete);
    EXPECT_EQ(completions, 0);

    a.DoAction();
    // A quarter of the pass puts x near -2, so the 4 checked below comes from the skip.
    s.h.advance(0.5);
    a.ForceFinish();
    EXPECT_NEAR(s.target().transform().position().x, 4, 1e-5);
    EXPECT_TRUE(a.isComplete);
    a.ForceFinish();
    // This runs past the full two seconds of the pass, so neither the repeated skip nor a move
    // left running may raise completion again.
    s.h.advance(2.5);
    EXPECT_EQ(completions, 1);
}

TEST(MoveAction, AnEndlessMoveBesideTheSlideKeepsGoing) {
    Stage s;
    auto& a = s.load<MoveAction>(move({{"loops", -1}, {"loopType", "Yoyo"}, {"WaitToFinishBeforeNextAction", false}}));
    EXPECT_EQ(a.SanityCheck(), "ACTION_IS_SANE");
    a.Init();
    EXPECT_TRUE(std::isinf(a.DoAction()));
    // A negative result means that the limit ran out before the action completed; the stage has
    // then played nine seconds.
    EXPECT_LT(s.secondsUntilComplete(a, 9), 0);
    // Yoyo: after four and a half passes it is half way back.
    EXPECT_NEAR(s.target().transform().position().x, 0, 0.3);
}
