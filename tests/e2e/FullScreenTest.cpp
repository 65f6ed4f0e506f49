// The window switches to full screen and back (F11 and Alt+Enter call this).

#include <gtest/gtest.h>

#include "platform/render/Window.h"
#include "support/Harness.h"

TEST(FullScreen, TheWindowSwitchesToFullScreenAndBack) {
    platform::testing::Harness h;
    platform::Window window("full screen", 320, 200);
    ASSERT_FALSE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_TRUE(window.fullScreen());
    window.toggleFullScreen();
    EXPECT_FALSE(window.fullScreen());
}
