// FadeAction: only the alpha changes, on the target and on what is drawn below it.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/FadeAction.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextRenderer.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::FadeAction;
using platform::SpriteRenderer;
using platform::TextRenderer;

namespace {

// Lays the keys of extra over a set of defaults, so a key given by a test replaces the default of
// the same name or is added. With no argument it gives a one-second fade of the target without
// delay, leaving both alphas to the action.
J fade(J extra = J::object()) {
    J fields = {{"type", "FadeAction"}, {"ObjectToFade", "#target"}, {"LengthPerLoop", 1}, {"delayBeforeStart", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return fields;
}

// Below the target: a blue sprite with a text under it, and a switched-off sprite.
J below() {
    // Words hangs below Cheek, not directly below the target, so finding it takes a search deeper
    // than the direct children. Off has alpha 0.5, which is neither end of the fade that checks
    // it.
    return J::array({
        {{"id", "cheek"}, {"name", "Cheek"}, {"parent", "#target"},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "interface/star"}, {"color", {0, 0, 1, 1}}}}}},
        {{"id", "words"}, {"name", "Words"}, {"parent", "#cheek"},
         {"components", {{{"type", "TextRenderer"}, {"text", "Bună!"}, {"color", {0, 1, 0, 1}}}}}},
        {{"id", "off"}, {"name", "Off"}, {"parent", "#target"}, {"active", false},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "interface/star"}, {"color", {1, 1, 1, 0.5}}}}}},
    });
}

}  // namespace

TEST(FadeAction, ARedSpriteStaysRedWhileItsAlphaGoesFromStartToTarget) {
    Stage s;
    auto& a = s.load<FadeAction>(fade());
    auto& sprite = *s.target().getComponent<SpriteRenderer>();
    a.Init();
    EXPECT_EQ(sprite.color, (platform::Color{1, 0, 0, 0}));  // hidden from scene start
    // No alpha is given in the fields, so these are the action's own: 0 to 1, with the red taken
    // from the sprite.
    EXPECT_EQ(a.startColor, (platform::Color{1, 0, 0, 0}));
    EXPECT_EQ(a.endColor, (platform::Color{1, 0, 0, 1}));
    a.DoAction();
    // Thirty steps are half of the one-second fade, hence the alpha of about 0.5.
    s.h.step(30);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.01);
    EXPECT_EQ(sprite.color.r, 1.0f);
    EXPECT_EQ(sprite.color.g, 0.0f);
    EXPECT_GT(s.secondsUntilComplete(a, 1), 0);
    EXPECT_EQ(sprite.color, (platform::Color{1, 0, 0, 1}));
}

TEST(FadeAction, WhatIsDrawnBelowTheTargetFadesWithItInItsOwnColours) {
    Stage s;
    auto& a = s.load<FadeAction>(fade({{"startAlpha", 1}, {"targetAlpha", 0.25}, {"moveToStartOnPlay", false}}), below());
    auto& cheek = *s.named("Cheek").getComponent<SpriteRenderer>();
    auto& words = *s.named("Words").getComponent<TextRenderer>();
    auto& off = *s.named("Off").getComponent<SpriteRenderer>();
    cheek.color.a = 0.8f;  // not yet at the start: the action puts it there when it starts
    a.Init();
    // The two are Cheek and Words; the target's own sprite is not counted among them.
    EXPECT_EQ(a.companionCount(), 2u);
    EXPECT_FLOAT_EQ(cheek.color.a, 0.8f);
    a.DoAction();
    EXPECT_FLOAT_EQ(cheek.color.a, 1.0f);
    // After 20 of 60 steps the alpha would still be near 0.75, so the 0.25 below can come only
    // from the skip.
    s.h.step(20);
    a.ForceFinish();  // a skip ends every fade
    EXPECT_TRUE(a.isComplete);
    EXPECT_EQ(cheek.color, (platform::Color{0, 0, 1, 0.25f}));
    EXPECT_EQ(words.color, (platform::Color{0, 1, 0, 0.25f}));
    EXPECT_EQ(off.color, (platform::Color{1, 1, 1, 0.5f}));  // switched off: not part of the picture
}

TEST(FadeAction, APanelSwitchedOnLaterFadesWithItsDrawings) {
    Stage s;
    auto& a = s.load<FadeAction>(fade(), below());
    // Switching the target off before Init makes its drawings inactive through their parent, yet
    // they must still be found. Off is left out for its own switch, so the count stays at two.
    s.target().setActive(false);
    a.Init();
    EXPECT_EQ(a.companionCount(), 2u);
    EXPECT_FLOAT_EQ(s.named("Cheek").getComponent<SpriteRenderer>()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(s.named("Words").getComponent<TextRenderer>()->color.a, 0.0f);
}
