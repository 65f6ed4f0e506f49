// Headless runs that drive the pointer and keys from a script and take screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Image.h"
#include "support/DemoIntro.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Starts the program without a display on a script, then checks the picture it saved or the
// message with which it refused the script. One helper writes the script into a scratch folder,
// runs the demo on it and returns the exit code with the printed text. The pictures land in that
// same folder, so the caller must keep it alive until it has read them.
struct ScriptRun {
    int exitCode = -1;
    std::string output;
};

using Folder = platform::testing::ScratchFolder;

ScriptRun runScript(const Folder& folder, const std::string& script) {
    auto file = folder.path() / "run.script";
    std::ofstream(file) << script;
    auto r = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY, {"--headless", "--content", (platform::testing::Harness::sourceDir() / "content/demo").string(),
                          "--data-dir", (folder.path() / "data").string(), "--script", file.string(),
                          "--screenshots", (folder.path() / "shots").string()});
    // Standard error is appended after all of standard output, so positions in this text do not
    // show what was printed first.
    return {r.exitCode, r.out + r.err};
}

}  // namespace

TEST(ScreenshotRun, TheMainInterfaceIsPicturedAtTheConfiguredSize) {
    Folder folder;
    // The intro has to be passed first because the data folder is new. The pointer and key
    // commands come before the screenshot, so the picture also shows that they left the home
    // screen in place.
    ScriptRun run = runScript(folder, std::string(platform::testing::kPassTheIntro) + "wait 1\nexpect-scene Interface\nmove 100 100\nclick 640 360\npress\nrelease\n"
                                "key Space\nscreenshot interface\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto file = folder.path() / "shots/interface.png";
    ASSERT_TRUE(fs::exists(file)) << run.output;
    EXPECT_NE(run.output.find("screenshot: "), std::string::npos);
    platform::Image shot = platform::Image::loadFile(file);
    ASSERT_EQ(shot.width(), 1280);  // the demo's window size
    ASSERT_EQ(shot.height(), 720);
    // 720 pixels for 10.8 units: 66.7 pixels to the unit, origin at the centre.
    auto at = [&](float wx, float wy) {
        // World y is added without a flip, so larger rows are higher on the screen. For (-8, 4.5)
        // this gives 640 - 533.3, cut to column 106, and row 360 + 300 = 660, near the top left
        // corner.
        return shot.screenPixel(static_cast<int>(640 + wx * 720 / 10.8f), static_cast<int>(360 + wy * 720 / 10.8f));
    };
    platform::Rgba sky = at(-8, 4.5f);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r);
    platform::Rgba play = at(-0.55f, -0.35f);  // the auto-play button's green disc
    EXPECT_GT(play.g, 150);
    EXPECT_LT(play.r, 120);
    // The title's dark letters are somewhere along its line.
    int ink = 0;
    // Scans one row, 526 (360 + 166.7, cut), and counts dark bluish pixels; a count spares the
    // test from knowing where each letter stands.
    for (int x = 200; x < 1080; ++x) {
        platform::Rgba p = shot.screenPixel(x, static_cast<int>(360 + 2.5f * 720 / 10.8f));
        ink += p.r < 80 && p.g < 100 && p.b > 80;
    }
    EXPECT_GT(ink, 20);
}

TEST(ScreenshotRun, BadInputCommandsAreRefusedWithTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"click 10\n", "run.script:1: usage: click X Y"},
        {"wait 1\nmove a b\n", "run.script:2: usage: move X Y"},
        {"key Escapee\n", "run.script:1: unknown key \"Escapee\""},
        {"screenshot ../outside\n", "run.script:1: usage: screenshot NAME (a plain file name)"},
        {"release now\n", "run.script:1: usage: release"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one script's files away from the next.
        Folder folder;
        ScriptRun run = runScript(folder, c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}
