// The window on SDL's dummy video driver (as the tests run): SDL events become input, a resize
// reaches the screen, and the frame it draws can be captured.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/core/SceneObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"

using namespace platform;

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

}  // namespace

TEST(Window, SdlEventsBecomeInputAndResizesReachTheScreen) {
    platform::testing::Harness h;
    std::shared_ptr<Window> window;
    try {
        window = std::make_shared<Window>("test", 320, 240);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no video driver: " << e.what();
    }
    h.engine().addSystem(window);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 40));
    push(key(SDL_KEYDOWN, SDLK_UP));
    push(key(SDL_KEYDOWN, SDLK_KP_3));
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{20, 200, 0}));  // rows from the bottom
    EXPECT_TRUE(Input::getKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::getKey(KeyCode::Keypad3));

    push(key(SDL_KEYDOWN, SDLK_UP, true));  // a key repeat is no new press
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 25, 45));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 25, 45));
    h.step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::getKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::getMouseButtonDown(1));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{160, 180}));

    // The window's size changes: the screen follows, and so does what the display draws.
    Screen::setResolution(400, 300, false);
    h.step();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    auto& cam = SceneObject::create("cam").addComponent<Camera>();
    cam.backgroundColor = {1, 0, 0, 1};
    Image frame = window->capture();
    EXPECT_EQ(frame.width(), 400);
    EXPECT_EQ(frame.screenPixel(200, 150), (Rgba{255, 0, 0, 255}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    h.step();
    EXPECT_TRUE(h.engine().stopped());  // closing the window ends the program
}

TEST(Window, KeysTypedFasterThanAFrameAreReadOneAfterTheOther) {
    // A slow frame (a loaded machine) reads many queued events at once. Input says what went
    // down in a frame: a key pressed twice, or keys pressed one after the other, would be merged
    // or read in the wrong order. Keys held together still go down in one frame.
    platform::testing::Harness h;
    std::shared_ptr<Window> window;
    try {
        window = std::make_shared<Window>("test", 320, 240);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no video driver: " << e.what();
    }
    h.engine().addSystem(window);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    for (auto [type, sym] : {std::pair{SDL_KEYDOWN, SDLK_TAB}, {SDL_KEYUP, SDLK_TAB}, {SDL_KEYDOWN, SDLK_LEFT},
                             {SDL_KEYUP, SDLK_LEFT}, {SDL_KEYDOWN, SDLK_LEFT}, {SDL_KEYUP, SDLK_LEFT}})
        push(key(type, sym));
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        h.step();
        frames.push_back(std::string(Input::getKeyDown(KeyCode::Tab) ? "tab" : "") +
                         (Input::getKeyDown(KeyCode::LeftArrow) ? "left" : ""));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"tab", "left", "left", ""}));

    // Held together: both in the same frame.
    push(key(SDL_KEYDOWN, SDLK_LEFT));
    push(key(SDL_KEYDOWN, SDLK_SPACE));
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
}
