// What an author meets: the content checker, the faults a run reports before its first frame,
// the ending signals.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "e2e/ProgramRun.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;

namespace {

// Every product folder used below hangs off this root: content/demo is the faultless one, the
// folders under tests/e2e/fixtures carry planted mistakes.
fs::path source() { return platform::testing::Harness::sourceDir(); }

// Lets a test demand that a message is printed exactly once: 0 means it is missing, 2 that it was
// reported twice.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The ordered type keeps the members in the order of the file, so a file that is read, changed and
// written back differs only where the test meant it to. A missing or malformed file makes parse
// throw, which fails the test.
nlohmann::ordered_json readJson(const fs::path& file) {
    return nlohmann::ordered_json::parse(std::ifstream(file));
}
// The temporary stream is closed at the end of the statement, so the whole text is in the file
// before a run that reads it is started.
void writeJson(const fs::path& file, const nlohmann::ordered_json& j) { std::ofstream(file) << j.dump(2); }

// Removes the objects of a scene file whose id is `id`.
void removeObject(const fs::path& scene, const std::string& id) {
    auto j = readJson(scene);
    auto& objects = j["objects"];
    // Erasing from the array invalidates the iterator, so the loop goes on from the one erase
    // returns and steps forward only when nothing was removed. The end is fetched anew on each
    // pass for the same reason. An id that no object has leaves the list as it was, without a
    // complaint; the test then notices because its expected message does not appear.
    for (auto it = objects.begin(); it != objects.end();) it = (*it)["id"] == id ? objects.erase(it) : it + 1;
    writeJson(scene, j);
}

}  // namespace

TEST(ContentCheck, TheDemoIsClean) {
    ProgramRun run = runMagazine({"--check", "--content", (source() / "content/demo").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The exit code and the summary complete each other: "10 errors, 0 warnings" also contains
    // this text, but a check that finds errors exits with 1.
    EXPECT_NE(run.output.find("0 errors, 0 warnings"), std::string::npos) << run.output;
}

TEST(ContentCheck, EveryPlantedMistakeIsReportedWithFileObjectAndField) {
    // One run covers all the mistakes, so the checker has to carry on after an error, through the
    // other files and through the other fields of the same object.
    ProgramRun run =
        runMagazine({"--check", "--content", (source() / "tests/e2e/fixtures/planted").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Neighbouring literals join into one entry and only a comma ends it; a lost comma would merge
    // two messages into a text that is never printed. The last entry pins the totals: the table
    // names all 16 errors and six of the eight warnings, so an additional finding changes the
    // summary even when no entry mentions it.
    const char* expected[] = {
        "product.json: warning: member 'titel': unknown member, ignored (did you mean \"title\"?)",
        "product.json: error: member 'windowHeight': -5 is not a window size",
        "product.json: error: the system opens no scene \"Interface\"",
        "product.json: error: member 'network.connectTimeoutSeconds': expected a number of seconds above 0, "
        "found \"ten\"",
        "product.json: warning: member 'network.loggingApiHots': unknown member, ignored (did you mean "
        "\"loggingApiHost\"?)",
        "templates/Loading.json: error: a template needs exactly one root object",
        "scenes/Other.json: error: object 'card': field 'components[0].type': unknown component type "
        "\"SpriteRender\" "
        "(did you mean \"SpriteRenderer\"?)",
        "scenes/Other.json: warning: no Camera",
        "scenes/Other.json#Spare: error: object 'lens': field 'components[0].Camera.depht': unknown field "
        "(did you mean "
        "\"depth\"?)",
        "scenes/Start.json: error: object 'config': field 'components[0].ProductConfig.VERSION_STRNG': "
        "unknown field "
        "(did you mean \"VERSION_STRING\"?)",
        "scenes/Start.json: error: object 'config': field "
        "'components[0].ProductConfig.chapters[0].elements[0].target': "
        "the GAME entry opens no scene \"nogame\"",
        "scenes/Start.json: error: object 'star': field 'components[0].SpriteRenderer.sprite': no sprite "
        "resource "
        "\"images/star.png\" (write \"images/star\": sprites are named without their extension)",
        "scenes/Start.json: error: object 'star': field 'components[0].SpriteRenderer.sortingLayer': unknown "
        "sorting "
        "layer \"back\" (the product's layers: Default, front)",
        "scenes/Start.json: error: object 'light': field 'components[0].SpriteRenderer.sprite': no sprite "
        "resource "
        "\"images/signal#blue\" (the sheet resources/images/signal.json has the frames: green, red, yellow)",
        "scenes/Start.json: error: object 'voice': field 'components[0].SceneSound.layer': unknown sound "
        "layer "
        "\"MUSIC\" (the layers: BACKGROUND, SFX, VOICE)",
        "scenes/Start.json: error: object 'orphan': field 'parent': no object with id \"nowhere\" in this "
        "file",
        "scenes/Start.json: error: object 'config': field "
        "'components[0].ProductConfig.chapters[0].elements[1].target': the movie \"../lesson.mp4\" is not a plain "
        "file name",
        "scenes/Start.json: warning: object 'config': field 'components[0].ProductConfig.STREAMING_URL_BASE': "
        "\"UNDEFINED\" is neither an http(s) address nor a folder of the product",
        "product.json: error: member 'saveFileKey': missing: the save files are encrypted with it (it is also "
        "their IV), so it must be a text of exactly 8 ASCII characters; add \"saveFileKey\"",
        "product.json: warning: member 'network.connectivityProbeHosts': missing: the connectivity check's 5 other "
        "probes have no address",
        "product.json: warning: member 'network.loggingKey': missing (with loggingIV, loggingSignatureSecret): "
        "remote logging is off",
        // The standard screens the product does not write name layers it lacks: once, at product.json.
        "product.json: error: member 'sortingLayers': the standard screens the product uses "
        "(templates/LoadingScreen.json, templates/StarBurst.json, scenes/GameOutro.json, scenes/PlayListNext.json) "
        "draw on the sorting layers \"foreground9\", \"foreground\", \"background\", \"layer2\", which are not "
        "declared",
        "16 errors, 8 warnings",
    };
    // Each entry is searched for as a part of the output, so a message may go on after the quoted
    // text, for instance with advice on how to mend it.
    for (const char* line : expected)
        EXPECT_EQ(occurrences(run.output, line), 1u) << line << "\n" << run.output;
}

// The rules an author used to learn from a failed run: the save key's form, an area off its
// spread, the areas' overlay texture and sorting layer, detail images something points at, the
// network settings. Each is reported once, with its file, member or object, field and a fix, and
// nothing else is (the detail slots no area or collider points at stay quiet).
TEST(ContentCheck, TheRulesOfARunAreReportedBeforeIt) {
    ProgramRun run = runMagazine({"--check", "--content", (source() / "tests/e2e/fixtures/forest").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The three errors and five warnings listed here add up to the totals in the last entry, which
    // is how the test shows that nothing else is reported. The numbers follow from the fixture:
    // one probe host of five leaves 4 without an address, and the area "sign" starts at x 9.5
    // while its spread ends at x 8.
    const char* expected[] = {
        "product.json: error: member 'saveFileKey': a text of 3 bytes: the save files are encrypted with it (it is "
        "also their IV), so it must be a text of exactly 8 ASCII characters; change it before the first release",
        "product.json: warning: member 'network.connectivityProbeHosts': lists 1 of the 5 probe hosts: 4 probes have "
        "no address and count as not connected; list 5 hosts (a host may repeat)",
        "product.json: warning: member 'network.loggingKey': missing: remote logging is off; set loggingKey (Base64 "
        "of 32 bytes)",
        "resources/magazine/areas/Page4.json: error: field 'Areas[1].Rect': the area \"sign\" (x 9.5 to 10.5, y 0 "
        "to 0.15) lies outside the spread 4-5 (x -8 to 8, y -2.83 to 2.83, world units with the spread centred on "
        "0): the part outside cannot be seen; move it onto the spread",
        "resources/magazine/areas/Page4.json: warning: field 'Areas[0].Rect': the area \"4_1\" needs an overlay of "
        "250 x 60 pixels, but Draw/rect is 100 x 20: its overlay is cut; make resources/Draw/rect.png at least that "
        "large",
        "product.json: error: member 'sortingLayers': the page areas of scenes/Revista.json draw their overlays on "
        "the sorting layer \"layer5\", which is not declared; add \"layer5\" to sortingLayers",
        "scenes/Revista.json: warning: object 'reader': field 'components[0].VirtualRevista.pages[0]': no detail "
        "image \"2_2\" (looked for resources/magazine/details/2_2.png), and pageColliders[1] opens it: add the "
        "picture",
        "scenes/Revista.json: warning: object 'reader': field 'components[0].VirtualRevista.pages[1]': no detail "
        "image \"4_1\" (looked for resources/magazine/details/4_1.png), and the area \"4_1\" names it: add the "
        "picture",
        "3 errors, 5 warnings",
    };
    for (const char* line : expected) EXPECT_EQ(occurrences(run.output, line), 1u) << line << "\n" << run.output;
}

TEST(ContentCheck, ALaterComponentKeepsItsIndexWhenAnEarlierOneIsTakenOut) {
    ScratchFolder dir;
    // The test replaces a scene, so it works on a copy and leaves the demo in the source tree
    // untouched.
    fs::copy(source() / "content/demo", dir.path() / "p", fs::copy_options::recursive);
    // Object "a" has two components of unknown type ahead of one that is known but has a misspelt
    // field. If indices were counted after the unknown ones are dropped, the misspelling would be
    // reported at components[0] instead of components[2].
    std::ofstream(dir.path() / "p/scenes/Interface.json") << R"({"objects": [
        {"id": "camera", "components": [{"type": "Camera"}]},
        {"id": "a", "components": [{"type": "Nope"}, {"type": "Nope2"}, {"type": "SpriteRenderer", "sprit": "x"}]}]})";
    ProgramRun run = runMagazine({"--check", "--content", (dir.path() / "p").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The closing quote in the first text matters: it keeps "Nope" from being satisfied by the
    // message about "Nope2".
    for (const char* line :
         {"object 'a': field 'components[0].type': unknown component type \"Nope\"",
          "object 'a': field 'components[1].type': unknown component type \"Nope2\"",
          "object 'a': field 'components[2].SpriteRenderer.sprit': unknown field (did you mean \"sprite\"?)"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// Faults found before or at the first frame: fatal ones end the run with their code, the others
// are warnings and the run goes on.
TEST(StartupFaults, EachIsReportedAtItsLevel) {
    struct Case {
        const char* what;
        // Puts one fault into a copy of the demo whose root folder it receives. It is a
        // std::function because the cases supply lambdas of different types.
        std::function<void(const fs::path& product)> plant;
        int exitCode;
        // Part of the output that has to appear exactly once, whether the fault is fatal or only a
        // warning.
        const char* message;
    };
    auto setMember = [](const char* key, nlohmann::ordered_json value) {
        // Key and value are captured by copy because the returned lambda runs later, in the loop
        // over the cases, when the parameters of the outer one are gone.
        return [key, value](const fs::path& p) {
            auto j = readJson(p / "product.json");
            // Overwrites a member that exists and adds one that does not; the misspelt
            // "windowWidht" therefore ends up beside the correct member, whose value still counts.
            j[key] = value;
            writeJson(p / "product.json", j);
        };
    };
    // Exit code 2 marks a fault that stops the run, 0 one that is only warned about while the
    // script reaches its quit. The value 1e12 is a floating-point number, which is why its message
    // shows 1000000000000.0, while -5 is printed as an integer. The message for the wrong first
    // scene spells out every scene of the demo in sorted order, so adding, renaming or removing a
    // demo scene means changing it here.
    const Case cases[] = {
        {"a huge window", setMember("windowWidth", 1e12), 2,
         "product.json: member 'windowWidth': 1000000000000.0 is not a window size"},
        {"a negative window", setMember("windowHeight", -5), 2,
         "product.json: member 'windowHeight': -5 is not a window size"},
        {"a wrong first scene", setMember("firstScene", "Startp"), 2,
         "magazine: product.json: member 'firstScene': no scene \"Startp\" (looked for scenes/Startp.json; "
         "did you mean \"Startup\"?; the product's scenes: Arcade, Debug, DifficultySelector, Effects, GameOutro, Interface, "
         "Interface_Capitol, Intro1, Outro, PlayListNext, Revista, RevistaDesen, Songs, Startup, "
         "VideoDownloader, VideoPlayer, cap10game1, cap10game2, cap1comic4, cap1game1, cap1game2, "
         "cap1game3, cap2comic4, cap2game1, cap2game2, cap2game3, cap3game1, cap3game2, cap3game3, "
         "cap4game1, cap4game2, cap5game1, cap5game2, cap6game1, cap6game2, cap7game1, cap7game2, "
         "cap8game1, cap8game2, cap9game1, cap9game2)"},
        {"an unknown member", setMember("windowWidht", 800), 0,
         "product.json: member 'windowWidht': unknown member, ignored (did you mean \"windowWidth\"?)"},
        {"no global initialiser", [](const fs::path& p) { removeObject(p / "scenes/Startup.json", "init"); },
         2, "scenes/Startup.json: the first scene ("},
        {"no product configuration",
         [](const fs::path& p) { removeObject(p / "scenes/Startup.json", "config"); }, 0,
         "scenes/Startup.json: the first scene has no ProductConfig"},
        {"no camera", [](const fs::path& p) { removeObject(p / "scenes/Interface.json", "camera"); }, 0,
         "scenes/Interface.json: no Camera: the scene draws nothing"},
        {"one probe host: one warning, not one per probe",
         [](const fs::path& p) {
             auto j = readJson(p / "product.json");
             // The braces make an array with a single host, which leaves four of the five probes
             // without one. A warning for each probe would make the count below 4 instead of 1.
             j["network"]["connectivityProbeHosts"] = {"127.0.0.1:9"};
             writeJson(p / "product.json", j);
         },
         0, "connectivity probes have no address"},
        {"a save key of 3 characters", setMember("saveFileKey", "abc"), 2,
         "product.json: member 'saveFileKey': a text of 3 bytes: the save files are encrypted with it"},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        // A new copy for each case keeps the planted faults apart; otherwise the second run would
        // still have the first one's window width.
        fs::copy(source() / "content/demo", dir.path() / "p", fs::copy_options::recursive);
        c.plant(dir.path() / "p");
        // Waiting for Interface matters for faults that show only when that scene is loaded, such
        // as its missing camera. If the scene is not active within 10 s of game time the script
        // fails with exit code 1, which matches none of the cases.
        std::ofstream(dir.path() / "run.script") << "wait-scene Interface 10\nquit\n";
        ProgramRun run =
            runMagazine({"--headless", "--content", (dir.path() / "p").string(), "--data-dir",
                         (dir.path() / "data").string(), "--script", (dir.path() / "run.script").string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_EQ(occurrences(run.output, c.message), 1u) << c.what << "\n" << run.output;
    }
}

TEST(StartupFaults, AnUnusableDataFolderOrADeadDisplayEndsTheRunWithThree) {
    ScratchFolder dir;
    // A regular file stands where the data folder should be, so the program can neither use the
    // path nor create a folder there.
    std::ofstream(dir.path() / "file") << "not a folder";
    auto demo = (source() / "content/demo").string();
    // The frame limit keeps the test short should the program start after all: it would then end
    // by itself and fail the comparison with 3.
    ProgramRun file = runMagazine(
        {"--headless", "--content", demo, "--data-dir", (dir.path() / "file").string(), "--frames", "5"});
    EXPECT_EQ(file.exitCode, 3) << file.output;
    EXPECT_NE(file.output.find("magazine: --data-dir " + (dir.path() / "file").string() + " is not a folder"),
              std::string::npos)
        << file.output;

    // A display is named, but nothing answers there.
    ProgramRun dead =
        runMagazine({"--content", demo, "--data-dir", (dir.path() / "data").string(), "--frames", "5"},
                    {"DISPLAY=:93", "SDL_VIDEODRIVER=x11"});
    // A named display that does not answer is a fault, unlike no display at all, where the program
    // falls back to running headless and exits with 0.
    EXPECT_EQ(dead.exitCode, 3) << dead.output;
    EXPECT_NE(dead.output.find("no display answers (run with --headless to run without one)"),
              std::string::npos)
        << dead.output;
}

// A run that would go on for hours ends cleanly on SIGTERM or SIGINT, with 128 + the signal.
TEST(Signals, EndTheRunWithTheirExitCode) {
    for (int signal : {SIGTERM, SIGINT}) {
        // Each signal gets its own folder, because a save file left by the first run would make
        // the second look started before it is.
        ScratchFolder dir;
        std::ofstream(dir.path() / "run.script") << "wait 1000000\n";
        // The strings are built before the fork, so the child has nothing to do but pass their
        // pointers to execl.
        std::string data = (dir.path() / "data").string(), script = (dir.path() / "run.script").string();
        std::string demo = (source() / "content/demo").string();
        // The test forks by itself because it needs the process id while the program is still
        // running, to send the signal and to read the raw exit status.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // On success execl does not return. Its argument list is variadic and has to end with
            // a null pointer of type char*, hence the cast.
            execl(MAGAZINE_BINARY, MAGAZINE_BINARY, "--headless", "--content", demo.c_str(), "--data-dir",
                  data.c_str(), "--script", script.c_str(), "--log-level", "quiet",
                  static_cast<char*>(nullptr));
            // Reached only when the program could not be started. _exit leaves without running the
            // exit handlers or flushing the output buffers that the child inherited from the test
            // process. The parent then finds no save file and fails at the check after the
            // deadline.
            _exit(127);
        }
        // It has started once its settings are on disk.
        auto started = [&] {
            std::error_code ec;
            // The data folder does not exist until the program makes it, and its contents may
            // change while they are listed. The error_code overloads turn such failures into "not
            // started yet" instead of an exception.
            for (auto it = fs::directory_iterator(data, ec); !ec && it != fs::directory_iterator();
                 it.increment(ec))
                if (it->path().extension() == ".sav") return true;
            return false;
        };
        // The steady clock is not affected by changes to the system time, so the wait lasts at
        // most about 20 seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!started() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Asks once more, because the loop also ends when the time is up. Signalling earlier could
        // hit the program before it has set itself up, which is not what this test is about.
        ASSERT_TRUE(started());
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A process killed by the default action of the signal does not count as exited here,
        // though a shell would show the same number for it. Only a program that catches the signal
        // and returns its own code passes.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // SIGTERM is 15 and SIGINT is 2 on Linux, so the codes are 143 and 130.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

TEST(CommandLine, HelpListsTheLogLevelsAndExitCodesAndABadFlagSaysWhatToRun) {
    ProgramRun help = runMagazine({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The spaces around the level names and codes tie them to their entries in the listings; a
    // bare "0" or "error" could be found almost anywhere in the text.
    for (const char* part : {"--check", "--list-components", "--version", "--data-dir", "--script",
                             "--frames", "  info ", "  warning ", "  error ", "  exception ", "  quiet ",
                             "Exit codes:", "  0 ", "  1 ", "  2 ", "  3 ", "  128+N "})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
    ProgramRun version = runMagazine({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(version.output.rfind("magazine ", 0), 0u) << version.output;

    // The flag is one letter short of --frames: it has to be refused, not taken as an
    // abbreviation.
    ProgramRun bad = runMagazine({"--frame", "3"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("magazine: "), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Run with --help for the options."), std::string::npos) << bad.output;
}

// A scene that takes long to read does not let game time run on in a scripted run: the script's
// times mean the same on a slow or busy machine as on a fast one.
TEST(RepeatableRuns, AScriptedRunWaitsForASlowSceneReadInsteadOfRunningOnWithoutIt) {
    ScratchFolder dir;
    fs::copy(source() / "content/demo", dir.path() / "p", fs::copy_options::recursive);
    auto scene = readJson(dir.path() / "p/scenes/Interface.json");
    // The fillers have a name and a position but no components, so they make the scene slow to
    // read without changing what it does. At roughly 100 bytes each they add about 2 MB, well
    // below the 16777216 bytes allowed for a content file.
    for (int i = 0; i < 20000; ++i) scene["objects"].push_back({{"name", "Filler"}, {"position", {i % 7, i % 5, 0}}});
    writeJson(dir.path() / "p/scenes/Interface.json", scene);
    // The start-up reaches the main interface in under two seconds of game time.
    std::ofstream(dir.path() / "run.script") << "wait-scene Interface 2\nquit\n";
    ProgramRun run = runMagazine({"--headless", "--content", (dir.path() / "p").string(), "--data-dir",
                                  (dir.path() / "data").string(), "--script", (dir.path() / "run.script").string()});
    // Had game time run on during the read, the 2 s limit of wait-scene would have passed and the
    // script would have ended with 1.
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
