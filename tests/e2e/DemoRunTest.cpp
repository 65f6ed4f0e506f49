// Whole runs of the program on the demo product.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/ProgramRun.h"
#include "support/DemoIntro.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::ScratchFolder;

fs::path demo() { return platform::testing::Harness::sourceDir() / "content/demo"; }

// Writes the script under a fixed name, which the expected messages rely on ("run.script:2: ...").
// The folder has to exist already, and a second call with the same folder replaces the earlier
// script.
fs::path writeScript(const fs::path& dir, const std::string& text) {
    auto path = dir / "run.script";
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(DemoRun, StartsAndReachesTheMainInterface) {
    ScratchFolder data;
    // The constant is made a std::string first because two character arrays cannot be joined with
    // +. Its steps come before the check, as expect-scene tests the scene active at that moment
    // and does not wait.
    auto script = writeScript(data.path(), std::string(platform::testing::kPassTheIntro) + "expect-scene Interface\nquit\n");
    ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", (data.path() / "data").string(),
                           "--script", script.string(), "--log-level", "info"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each text is looked for separately, so their order in the output is not tested.
    for (const char* text : {"VERSION:0.1.0", "Services initialised: True", "Created Navigator instance!",
                             "Loading:Interface", "Client has right version.", "scene: Interface"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // Only the scratch folder existed before the run, so the program must have created this one
    // inside it.
    EXPECT_TRUE(fs::is_directory(data.path() / "data"));
}

TEST(DemoRun, ScriptLinesMayEndWithACommentAndWaitForAScene) {
    ScratchFolder data;
    // Covers a comment on a line of its own and comments after commands with a bare argument, a
    // quoted argument and no argument. A comment taken as part of an argument would make the
    // command fail, and the run would not exit with 0.
    auto script = writeScript(data.path(), "# the start-up\nwait-scene Interface   # read as soon as it can be\n"
                                           "expect-scene Interface # here now\nexpect-log \"Loading:\"  # said so\n"
                                           "key X  # every key has its name\nquit # done\n");
    ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", data.path().string(),
                                  "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(DemoRun, WithoutADisplayItRunsHeadlessAndSaysSo) {
    ScratchFolder data;
    // Neither --headless nor a display is given, so the program has to choose by itself; the frame
    // limit ends the run without a script.
    ProgramRun run = runMagazine({"--content", demo().string(), "--data-dir", data.path().string(), "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display found; running headless"), std::string::npos) << run.output;
}

TEST(DemoRun, AFailedExpectationOrABadScriptExitsWithOne) {
    ScratchFolder data;
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"wait 3\nexpect-scene Interface_Capitol\n", "run.script:2: expected scene \"Interface_Capitol\", the active scene is \"VideoPlayer\""},
        {"expect-log \"never written\"\n", "run.script:1: expected a log line containing \"never written\""},
        {"wait soon\n", "run.script:1: usage: wait SECONDS"},
        {"dance\n", "run.script:1: unknown command \"dance\"; the commands: wait, wait-scene,"},
        {"wiat 1\n", "run.script:1: unknown command \"wiat\" (did you mean \"wait\"?)"},
        {"wait-scene Nowhere 0.5\n", "run.script:1: scene \"Nowhere\" not active after 0.5 s of game time; "
                                      "the active scene is \"Startup\""},
        {"click 1280 100\n", "run.script:1: click 1280 100 is outside the window (1280 x 720, from 0 0 at the bottom left)"},
        {"move -1 5\n", "run.script:1: move -1 5 is outside the window"},
    };
    for (const Case& c : cases) {
        // The cases share one folder: each script replaces the last, while the data that earlier
        // runs saved stays for the later ones.
        auto script = writeScript(data.path(), c.script);
        ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", data.path().string(),
                               "--script", script.string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        auto at = run.output.find(c.message);
        // The position is used to cut the line out below, so the test cannot go on without it.
        // When the message is on the first line, rfind returns npos, and adding 1 wraps that to 0,
        // the start of the output.
        ASSERT_NE(at, std::string::npos) << run.output;
        // Like every message of the program, it says who speaks.
        std::string line = run.output.substr(run.output.rfind('\n', at) + 1);
        EXPECT_EQ(line.rfind("magazine: ", 0), 0u) << line;
    }
}

TEST(DemoRun, BrokenContentStopsTheProgramNamingFileObjectAndField) {
    struct Case {
        std::string interfaceScene;
        std::string message;
    };
    // Each scene is valid JSON with a single fault, so the message must come from checking the
    // content and not from the parser. The parent is written "#nowhere" but reported as "nowhere",
    // without the sign that marks an id.
    const Case cases[] = {
        {R"({"objects": [{"id": "menu", "components": [{"type": "NoSuchComponent"}]}]})",
         "scenes/Interface.json: object 'menu': field 'components[0].type': unknown component type \"NoSuchComponent\""},
        {R"({"objects": [{"id": "menu", "parent": "#nowhere"}]})",
         "scenes/Interface.json: object 'menu': field 'parent': no object with id \"nowhere\" in this file"},
        {R"({"objects": [{"id": "cfg", "components": [{"type": "ProductConfig", "VERSION_STRING": 3}]}]})",
         "scenes/Interface.json: object 'cfg': field 'components[0].ProductConfig.VERSION_STRING': expected a text"},
        {R"({"objects": [{"id": "cfg", "components": [{"type": "ProductConfig", "VERSION_STRNG": "1"}]}]})",
         "scenes/Interface.json: object 'cfg': field 'components[0].ProductConfig.VERSION_STRNG': unknown field (did you "
         "mean \"VERSION_STRING\"?)"},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        fs::copy(demo(), dir.path() / "demo", fs::copy_options::recursive);
        std::ofstream(dir.path() / "demo/scenes/Interface.json") << c.interfaceScene;
        // Five seconds of game time are enough for the start-up to reach Interface. If the broken
        // scene were accepted, the script would go on to quit and the exit code would be 0.
        auto script = writeScript(dir.path(), "wait 5\nquit\n");
        ProgramRun run = runMagazine({"--headless", "--content", (dir.path() / "demo").string(), "--data-dir",
                               (dir.path() / "data").string(), "--script", script.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The first and the last occurrence are the same only if there is just one. Two failed
        // searches would be equal as well, which is why the message has to be found first.
        EXPECT_EQ(run.output.find(c.message), run.output.rfind(c.message)) << "printed twice:\n" << run.output;
        // A scene with a fault has to be refused as a whole, so the line that announces it as
        // active must not appear.
        EXPECT_EQ(run.output.find("scene: Interface"), std::string::npos) << "ran half a scene:\n" << run.output;
    }
}

TEST(DemoRun, AMissingProductIsReported) {
    ScratchFolder dir;
    // The product folder is never created, so reading product.json is the first thing that can
    // fail, and it ends the run with the code used for content faults.
    ProgramRun run = runMagazine({"--headless", "--content", (dir.path() / "nothing").string(), "--frames", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("product.json: cannot be read"), std::string::npos) << run.output;
}
