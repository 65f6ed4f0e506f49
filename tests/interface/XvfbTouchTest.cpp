// A phone's product in a real desktop window: the mouse stands in for a finger. The program runs
// under Xvfb as a phone or tablet; a real X click on the home screen's settings button (XTest)
// reaches it as a touch, so the settings open, and not as a mouse event. The outer test starts
// the inner one under xvfb-run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "XInput.h"
#include "platform/testing/CommandRunner.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(XvfbTouch, TheMouseOfTheDesktopIsAFingerOfThePhone) {
    if (!platform::testing::commandAvailable("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    platform::testing::ScratchFolder scratch;
    auto r = platform::testing::runCommand(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "env", "-u", "SDL_VIDEODRIVER",
         "MAGAZINE_XVFB_TOUCH=" + scratch.path().string(), fs::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=XvfbTouch.Inside"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out << r.err;
}

TEST(XvfbTouch, Inside) {
    const char* dir = std::getenv("MAGAZINE_XVFB_TOUCH");
    if (!dir) GTEST_SKIP() << "run by TheMouseOfTheDesktopIsAFingerOfThePhone under Xvfb";
    const fs::path out = dir;
    const fs::path demo = platform::testing::Harness::sourceDir() / "content/demo";
    const fs::path script = out / "touch.script";
    std::ofstream(script) << "platform mobile\nwait-scene Interface 60\nwait 1\nscreenshot 01-home\n"
                             "wait 8\nexpect-active SettingsCanvas\nscreenshot 02-settings\nquit\n";
    interface_test::XInput x;
    ASSERT_TRUE(x.ready()) << "no X display with the test extension";
    std::thread finger([&] {
        for (int i = 0; i < 600 && !fs::exists(out / "shots/01-home.png"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        x.pointTo(1147, 63);  // the settings button, at the top right of the 1280 x 720 window
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        x.click();
    });
    auto r = platform::testing::runCommand({"env", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                                            MAGAZINE_BINARY, "--content", demo.string(), "--data-dir",
                                            (out / "data").string(), "--script", script.string(), "--screenshots",
                                            (out / "shots").string()});
    finger.join();
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ((r.out + r.err).find("a mouse event was ignored"), std::string::npos) << r.out << r.err;
}
