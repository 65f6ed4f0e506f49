// The script commands that use the interface without pixel guessing, and what they say when a
// script is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandRunner.h"
#include "support/DemoIntro.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Output holds standard output followed by standard error, so a message is found whichever of the
// two it was written to.
struct ScriptRun {
    int exitCode;
    std::string output;
};

// Runs the real program headless on the demo content with the given script. The data folder lies
// in this call's own scratch folder, so no run sees another's saves and each starts as a first
// visit, intro included.
ScriptRun runScript(const std::string& text) {
    platform::testing::ScratchFolder scratch;
    const fs::path script = scratch.path() / "run.script";
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the program starts.
    std::ofstream(script) << text;
    auto r = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY,
        {"--headless", "--content", (platform::testing::Harness::sourceDir() / "content/demo").string(), "--data-dir",
         (scratch.path() / "data").string(), "--script", script.string(), "--screenshots", (scratch.path() / "shots").string()},
        {});
    return {r.exitCode, r.out + r.err};
}

}  // namespace

TEST(ScriptCommands, ObjectsAreFoundByNameAndAWrongScriptSaysWhatIsWrong) {
    // On the home screen, past the first visit's intro: the next line is this one.
    const std::string home = platform::testing::kPassTheIntro;
    // Messages name the script's line, counted from 1. If the intro took 5 lines, the first
    // command after it would be reported as "run.script:6: ".
    const std::string next = "run.script:" + std::to_string(platform::testing::kPassTheIntroLines + 1) + ": ";
    const struct {
        std::string script;
        int exitCode;
        std::string says;
    } cases[] = {
        {home + "click-object SettingsButton\nwait 0.3\nexpect-active SettingsCanvas\n"
                "click-object SettingsClose\nwait 0.3\nexpect-inactive SettingsCanvas\nquit\n",
         0, ""},
        {home + "click-object Nobody\n", 1, next + "no object named \"Nobody\""},
        {home + "click-object SettingsClose\n", 1, next + "\"SettingsClose\" is not active, so it cannot be clicked"},
        {home + "expect-active SettingsCanvas\n", 1, next + "expected \"SettingsCanvas\" to be active; it is not"},
        {home + "expect-inactive AutoPlay\n", 1, next + "expected \"AutoPlay\" to be inactive; it is active"},
        {"drag 1 2 3\n", 1, "run.script:1: usage: drag X1 Y1 X2 Y2"},
        {home + "drag 10 10 5000 10\n", 1, next + "drag 5000 10 is outside the window"},
        {"type\n", 1, "run.script:1: usage: type \"TEXT\""},
        {"window 100 600\n", 1, "run.script:1: usage: window WIDTH HEIGHT (pixels, 320 to 8192)"},
        {"click-objekt AutoPlay\n", 1, "unknown command \"click-objekt\" (did you mean \"click-object\"?)"},
    };
    for (const auto& c : cases) {
        // Expectations don't stop the loop, so one failing case still lets the rest run, and each
        // failure prints its script and output.
        ScriptRun r = runScript(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << r.output;
    }
}

// The check sits in the script itself: expect-log looks for the line saying that no program was
// started, and the test reads the outcome from the exit code.
TEST(ScriptCommands, ClickingTheSiteLinkStartsNoProgramInAScriptedRun) {
    ScriptRun r = runScript(std::string(platform::testing::kPassTheIntro) + "wait 1\nclick-object SiteButton\nwait 0.2\n"
                      "expect-log \"A scripted run starts no program: xdg-open https://127.0.0.1/revista\"\nquit\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}
