// ScaleAction: the local scale, the ease and an authored curve as the ease.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/ScaleAction.h"
#include "platform/core/Transform.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::ScaleAction;

namespace {

J scale(J extra) {
    J fields = {{"type", "ScaleAction"}, {"ObjectToAnimate", "#target"}, {"startVector", {0, 0, 1}},
                {"endVector", {2, 2, 1}}, {"LengthPerLoop", 1}, {"delayBeforeStart", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return fields;
}

}  // namespace

TEST(ScaleAction, GrowsTheLocalScaleShapedByItsEaseOrItsCurve) {
    struct Case {
        const char* what;
        J extra;
        float middle;  // the x scale half way
    };
    // The curve rises to its end in the first half and stays there.
    J curve = {{"keys", {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 1}}, {{"time", 1}, {"value", 1}}}}};
    const Case cases[] = {
        {"linear by default", J::object(), 1.0f},
        {"in-quad", {{"ease", "InQuad"}}, 0.5f},
        {"a curve", {{"useCurve", true}, {"animCurve", curve}, {"ease", "InQuad"}}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        // A scaled parent: the action sets the local scale, not the world one.
        auto& a = s.load<ScaleAction>(scale(c.extra), J::array({{{"id", "holder"}, {"name", "Holder"}, {"scale", {3, 3, 1}}}}));
        s.target().transform().setParent(&s.named("Holder").transform(), false);
        a.Init();
        EXPECT_NEAR(s.target().transform().localScale().x, 0, 1e-5);  // at scene start
        a.DoAction();
        s.h.step(30);
        EXPECT_NEAR(s.target().transform().localScale().x, c.middle, 0.02);
        EXPECT_GT(s.secondsUntilComplete(a, 1), 0);
        EXPECT_NEAR(s.target().transform().localScale().x, 2, 1e-4);
        EXPECT_NEAR(s.target().transform().lossyScale().x, 6, 1e-3);
    }
}

TEST(ScaleAction, YoyoLoopsEndWhereTheLastPassEnds) {
    for (auto [loops, end] : {std::pair{2, 0.0f}, {3, 2.0f}}) {
        SCOPED_TRACE(loops);
        Stage s;
        auto& a = s.load<ScaleAction>(scale({{"loops", loops}, {"loopType", "Yoyo"}}));
        a.Init();
        EXPECT_FLOAT_EQ(a.DoAction(), static_cast<float>(loops));
        // Skipped in the first pass: it jumps to the end of the last.
        s.h.step(10);
        a.ForceFinish();
        EXPECT_NEAR(s.target().transform().localScale().x, end, 1e-4);
    }
}
