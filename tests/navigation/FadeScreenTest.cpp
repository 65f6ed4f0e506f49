/*
 * Drives a fade screen through simulated time and checks its transparency, its state and the
 * events it raises. The fixture creates the screen invisible and records its events with the
 * engine time; the tests then start fades, advance the clock and compare. Killing a screen is
 * covered both during a fade and during the wait between two fades.
 */
#include <gtest/gtest.h>

#include "navigation/FadeScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"

using platform::Color;
using platform::LogLevel;

namespace {

struct Fades : ::testing::Test {
    platform::testing::Harness h{{.product = std::nullopt, .frameDelta = 0.05}};
    // Declared after the harness because members are initialised in this order, so the engine is
    // up before the screen is created.
    FadeScreen& screen = FadeScreen::CreateFadeScreen(FadeState::INVISIBLE, "foreground9");
    std::vector<std::pair<double, FadeState>> events;
    Fades() {
        screen.FadeEvent.add([this](FadeScreen&, FadeState s) { events.push_back({h.engine().time().time(), s}); });
    }
    float alpha() const { return screen.sRenderer->color.a; }
};

}  // namespace

TEST_F(Fades, ACreatedScreenIsAnInactiveTransparentOverlay) {
    EXPECT_EQ(screen.sceneObject().name(), "FadeScreen");
    EXPECT_FALSE(screen.sceneObject().activeSelf());
    EXPECT_EQ(screen.sRenderer->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(screen.sRenderer->sortingLayerName, "foreground9");
    EXPECT_EQ(screen.sceneObject().transform().localScale(), (platform::Vec3{3552, 2000, 1}));
    EXPECT_EQ(screen.CurrentState(), FadeState::INVISIBLE);
}

TEST_F(Fades, InAndOutAgainWithItsEventsInOrder) {
    screen.FadeInOut(0.7f, 0.5f);
    h.advance(0.75);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(screen.CurrentState(), FadeState::VISIBLE);
    // Brings the clock to 2.0, past the end of the fade-out at 1.9: 0.7 fading in, 0.5 waiting,
    // 0.7 fading out.
    h.advance(1.25);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(screen.sceneObject().activeSelf());
    ASSERT_EQ(events.size(), 4u);
    std::vector<FadeState> order;
    for (auto& e : events) order.push_back(e.second);
    EXPECT_EQ(order, (std::vector<FadeState>{FadeState::IN_TRANSITION, FadeState::VISIBLE, FadeState::IN_TRANSITION,
                                             FadeState::INVISIBLE}));
    EXPECT_NEAR(events[1].first, 0.7, 0.06);
    EXPECT_NEAR(events[3].first, 1.9, 0.11);
}

TEST_F(Fades, AnInAndOutKilledWhileItWaitsEndsQuietly) {
    screen.FadeInOut(0.3f, 0.5f);
    h.advance(0.4);  // faded in, waiting to fade out
    screen.KillFade(FadeState::INVISIBLE, false);
    events.clear();
    // Without the kill the fade-out would run from 0.8 to 1.1, well within this span, which ends
    // at 1.9.
    h.advance(1.5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Fade screen instance cannot be re-used after kill!"));
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(Fades, AFadeDuringAFadeIsIgnored) {
    screen.FadeOut(1.0f);
    h.advance(0.5);
    screen.FadeIn(1.0f);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot start new fade operation because one is already in progress!"));
    // Reaches 1.1, just past the end of the first fade at 1.0.
    h.advance(0.6);
    EXPECT_EQ(screen.CurrentState(), FadeState::INVISIBLE);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(Fades, KillingCompletesTheRunningFadeAndEndsTheScreensUse) {
    screen.FadeIn(1.0f);
    h.advance(0.3);
    events.clear();
    // With false the kill does not report its own end state, so the single event left is the
    // completion of the interrupted fade.
    screen.KillFade(FadeState::INVISIBLE, false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, FadeState::VISIBLE);  // the fade-in's own completion
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_TRUE(screen.Killed);
    EXPECT_EQ(screen.CurrentState(), FadeState::INVISIBLE);
    screen.FadeOut(0.5f);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning,
                                 "Fade screen instance cannot be re-used after kill! Method call will be ignored!"));
    try {
        screen.KillFade(FadeState::IN_TRANSITION, true);
        ADD_FAILURE() << "a kill into a transition was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid state for kill!");
    }
    // A killed screen still obeys another kill, and with true the new state is reported as the
    // last event.
    screen.KillFade(FadeState::VISIBLE, true);
    EXPECT_EQ(events.back().second, FadeState::VISIBLE);
    EXPECT_FLOAT_EQ(alpha(), 1);
}
