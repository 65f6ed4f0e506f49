// Input on a phone or tablet: touch only. The profile starts it so, mouse events are ignored
// (and said once), a gesture's claim lets the button go without an up, and the window drops
// the desktop's mouse events and makes the back key Escape.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/device/PlatformProfile.h"
#include "platform/render/Window.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

using namespace platform;

namespace {

constexpr char kIgnored[] = "a mouse event was ignored";

}  // namespace

TEST(TouchOnlyInput, TheProfileHasNoMouseAndIgnoresItsEventsSayingSoOnce) {
    platform::testing::Harness h({.device = DeviceKind::Mobile});
    EXPECT_TRUE(Input::touchOnly());
    EXPECT_FALSE(Input::mousePresent());
    Input::movePointer({30, 40});
    Input::pressButton(0);
    h.step();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{0, 0, 0}));
    Input::releaseButton(0);
    h.step();
    EXPECT_EQ(Input::ignoredMouseEvents(), 3);
    EXPECT_EQ(h.log().count(LogLevel::Warning, kIgnored), 1u);

    // A finger is the pointer and its button, in that profile too.
    Input::beginTouch(4, {100, 50});
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 50, 0}));
    Input::endTouch(4, {110, 50});
    h.step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 1);  // the ending touch still counts in its last frame
}

TEST(TouchOnlyInput, TheDesktopKeepsItsMouse) {
    platform::testing::Harness h;
    EXPECT_EQ(PlatformProfile::current(), PlatformProfile::buildKind());
    EXPECT_FALSE(Input::touchOnly());
    EXPECT_TRUE(Input::mousePresent());
    Input::pressButton(0);
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::ignoredMouseEvents(), 0);
}

TEST(TouchOnlyInput, AClaimedTouchLetsTheButtonGoWithoutAnUp) {
    platform::testing::Harness h;
    Input::beginTouch(0, {10, 10});
    h.step();
    ASSERT_TRUE(Input::getMouseButton(0));
    Input::claimTouch(7);  // not a finger that is down: nothing
    Input::moveTouch(0, {60, 10});
    h.step();
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::beginTouch(3, {200, 200});  // a second finger claimed: the first still holds the button
    h.step();
    Input::claimTouch(3);
    h.step();
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::endTouch(3, {200, 200});
    h.step();
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::claimTouch(0);
    h.step();
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 1);  // the touch itself goes on
    Input::moveTouch(0, {90, 10});
    Input::endTouch(0, {90, 10});
    h.step();
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{60, 10, 0}));  // no longer the pointer
    // The next finger drives the button again.
    Input::beginTouch(1, {5, 5});
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
}

TEST(TouchOnlyInput, TheWindowDropsTheMouseAndTheBackKeyIsEscape) {
    platform::testing::Harness h({.device = DeviceKind::Mobile});
    std::shared_ptr<Window> window;
    try {
        window = std::make_shared<Window>("test", 320, 240);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no video driver: " << e.what();
    }
    h.engine().addSystem(window);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 40;
    e.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    back.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&back), 1);
    h.step();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::ignoredMouseEvents(), 0);  // dropped by the window: SDL made a finger of it
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
}
