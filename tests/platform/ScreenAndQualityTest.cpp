// The screen's resolution and the quality levels, as the settings read them.

#include <gtest/gtest.h>

#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "support/Harness.h"

using namespace platform;

TEST(Screen, HeadlessRunsHaveAVirtualScreen) {
    platform::testing::Harness none;
    // No window has reported a size, so this is the value Screen starts with.
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 0}));
    EXPECT_FALSE(Screen::fullScreen());
}

TEST(Screen, TheWindowReportsItsSize) {
    platform::testing::Harness h;
    Screen::reportSize(1280, 720);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // The requested size replaces the reported one at once, without a step in between.
    Screen::setResolution(1024, 768, false);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1024, 768, 0}));
    EXPECT_FALSE(Screen::fullScreen());
}

TEST(Screen, ResetsWithTheEngine) {
    {
        // The size is reported under a harness that ends with this block. Screen is reached
        // through static functions, so without a reset the 800 x 600 would still be there for the
        // next harness.
        platform::testing::Harness h;
        Screen::reportSize(800, 600);
    }
    platform::testing::Harness h;
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 0}));
}

TEST(QualitySettings, TheProductNamesTheLevels) {
    platform::testing::Harness h({.product = "content/demo"});
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::count(), 3);
    // Levels count from 0, so with three names level 2 is "High".
    EXPECT_EQ(QualitySettings::currentLevel(), 2);  // the highest by default
    QualitySettings::setLevel(0);
    EXPECT_EQ(QualitySettings::currentLevel(), 0);
    EXPECT_EQ(QualitySettings::switchCount(), 1);
    EXPECT_THROW(QualitySettings::setLevel(3), std::out_of_range);
    EXPECT_THROW(QualitySettings::setLevel(-1), std::out_of_range);
    // The two refused calls must not be counted as switches.
    EXPECT_EQ(QualitySettings::switchCount(), 1);
}

TEST(QualitySettings, WithoutAProductThereAreThreeLevels) {
    platform::testing::Harness h;
    EXPECT_EQ(QualitySettings::count(), 3);
    // Taking up the starting level does not count as a switch.
    EXPECT_EQ(QualitySettings::switchCount(), 0);
}
