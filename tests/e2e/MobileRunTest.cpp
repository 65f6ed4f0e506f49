// Whole runs as a phone or tablet: the demo played by touches alone, its save files in the
// device's internal storage, and the faults of asking for it said plainly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/ProgramRun.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;

namespace {

// Runs the built program as a child process with short scripts and judges each run by its exit
// code, its printed text and the files it leaves in a scratch folder. The helpers find the demo
// content, read a file whole and write one; the tests write or alter scripts and a product file
// with them, then start the program again. Runs that must start as new get a data folder of their
// own, so nothing saved by an earlier run decides their outcome.
fs::path demo() { return platform::testing::Harness::sourceDir() / "content/demo"; }

// A file that cannot be opened gives an empty string and no error, so a caller that needs the text
// must check for what it expects in it.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned and a child process can read it. An existing file is replaced.
fs::path writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

}  // namespace

// The demo's touch script walks home, settings, the magazine (swipes, taps, a detail), a
// chapter, a game to its outro, the video controls and the back key. Not one mouse event may
// reach the input on the way; the save files go to the device's internal storage.
TEST(MobileRun, TheDemoIsPlayedByTouchesAloneWithTheDevicesFolders) {
    ScratchFolder data;
    const fs::path script = demo() / "scripts/touch.script";
    // The data folder is the scratch folder's root, so the checks below can tell a save in its
    // internal subfolder from one written beside it.
    ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", data.path().string(),
                                  "--script", script.string(), "--screenshots", (data.path() / "shots").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("a mouse event was ignored"), std::string::npos) << run.output;
    // Only the presence of each scene is checked, not the order in which they were visited.
    for (const char* scene : {"scene: Revista", "scene: Interface_Capitol", "scene: cap1game3", "scene: GameOutro",
                              "scene: VideoPlayer"})
        EXPECT_NE(run.output.find(scene), std::string::npos) << scene;
    EXPECT_TRUE(fs::is_regular_file(data.path() / "internal/progress.sav.sav"));
    EXPECT_TRUE(fs::is_regular_file(data.path() / "shots/18-home-again.png"));
    EXPECT_FALSE(fs::exists(data.path() / "progress.sav.sav"));

    // The same walk with one mouse command is refused before it starts, naming the line.
    std::string text = readAll(script);
    // Without this command in the demo's script the edit below would have nothing to replace, so
    // the test stops here.
    const auto at = text.find("tap-object Revista");
    ASSERT_NE(at, std::string::npos);
    // Only the command word changes; the object's name and the line breaks stay, so the line
    // number computed next holds for the edited text.
    text.replace(at, std::string("tap-object").size(), "click-object");
    const auto line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
    auto withClick = writeFile(data.path() / "with-click.script", text);
    run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", (data.path() / "2").string(),
                       "--script", withClick.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("with-click.script:" + std::to_string(line) +
                              ": click-object is a mouse command; a run as a phone or tablet takes touches only"),
              std::string::npos)
        << run.output;
    // The text is also the beginning of "scene: Interface_Capitol", so its absence rules out both
    // scenes.
    EXPECT_EQ(run.output.find("scene: Interface"), std::string::npos) << "the run must not start";
}

TEST(MobileRun, AskingForADeviceKindWrongIsSaidPlainly) {
    ScratchFolder data;
    // One faulty request: the label shown on failure, the script, the arguments added to the
    // common ones, and the exit code and piece of output expected.
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> extra;
        int exitCode;
        std::string message;
    };
    // The number after run.script is the line at fault: the second touch-down of finger 2 is the
    // fourth line of its script. In the demo's window of 1280 by 720, x runs from 0 to 1279, so
    // 1280 is the first column outside.
    const Case cases[] = {
        {"the script and the command line disagree", "platform mobile\nquit\n", {"--platform", "desktop"}, 1,
         "run.script: the script runs as platform mobile, but the command line says --platform desktop"},
        {"platform after another command", "wait 1\nplatform mobile\n", {}, 1,
         "run.script:2: platform must come before every other command"},
        {"an unknown kind", "platform watch\n", {}, 1, "run.script:1: usage: platform desktop|mobile"},
        {"an unknown kind on the command line", "quit\n", {"--platform", "phone"}, 1, "--platform: phone not in"},
        {"a finger down twice", "platform mobile\nwait-scene Interface\ntouch-down 2 100 100\ntouch-down 2 200 200\n",
         {}, 1, "run.script:4: finger 2 is already down (touch-up 2 first)"},
        {"a finger moved that is not down", "touch-move 3 100 100\n", {}, 1,
         "run.script:1: finger 3 is not down (touch-down 3 X Y first)"},
        {"a finger beyond nine", "touch-up 10\n", {}, 1, "run.script:1: usage: touch-up FINGER (0 to 9)"},
        {"a tap outside the screen", "tap 1280 5\n", {}, 1, "run.script:1: tap 1280 5 is outside the window"},
        {"a tap on an object that is not there", "wait-scene Interface\ntap-object Nowhere\n", {}, 1,
         "run.script:2: no object named \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, because the expected messages contain the name
        // run.script.
        auto script = writeFile(data.path() / "run.script", c.script);
        std::vector<std::string> args = {"--headless", "--content", demo().string(), "--data-dir",
                                         (data.path() / "d").string(), "--script", script.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ProgramRun run = runMagazine(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

// product.json may make every run of the product a phone's; a kind it does not know stops the
// run naming the member, and --check says so too.
TEST(MobileRun, TheProductMayAskForTheDeviceKind) {
    ScratchFolder data;
    const fs::path product = data.path() / "product";
    // The test edits a copy, so the demo in the source tree stays as it is for the other tests.
    fs::copy(demo(), product, fs::copy_options::recursive);
    std::string json = readAll(product / "product.json");
    // The new member goes right after the opening brace and ends in a comma, which is valid only
    // because other members follow it.
    json.insert(json.find('{') + 1, "\n  \"platform\": \"mobile\",");
    writeFile(product / "product.json", json);
    // The script has no platform command and the run no --platform, so the device kind can come
    // only from product.json. The new data folder makes the intro movie play first, hence the tap
    // on SkipButton.
    auto script = writeFile(data.path() / "run.script",
                            "wait-scene VideoPlayer 10\nwait 1\ntap-object SkipButton\nwait-scene Interface\nexpect-log \"Running as a phone or tablet\"\n"
                            "tap-object SettingsButton\nwait 0.3\nexpect-active SettingsCanvas\nquit\n");
    ProgramRun run = runMagazine({"--headless", "--content", product.string(), "--data-dir",
                                  (data.path() / "d").string(), "--script", script.string(), "--log-level", "info"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_directory(data.path() / "d/internal"));
    // The command line still chooses.
    run = runMagazine({"--headless", "--content", product.string(), "--data-dir", (data.path() / "e").string(),
                       "--frames", "5", "--platform", "desktop", "--log-level", "info"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Running as a phone or tablet"), std::string::npos) << run.output;

    // Eight characters are the word mobile and its two quotes. The first match is the member
    // inserted above, as it stands at the top of the file.
    json.replace(json.find("\"mobile\""), 8, "\"phone\"");
    writeFile(product / "product.json", json);
    run = runMagazine({"--headless", "--content", product.string(), "--data-dir", (data.path() / "f").string(),
                       "--frames", "5"});
    // A faulty product file ends with 2, unlike the script and command line faults above, which
    // end with 1.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("product.json: member 'platform': expected \"desktop\" or \"mobile\""), std::string::npos)
        << run.output;
}
