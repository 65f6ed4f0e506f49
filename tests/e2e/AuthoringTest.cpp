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

#include "platform/testing/CommandRunner.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

ProgramRun runMagazine(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, args, env);
    return {r.exitCode, r.out + r.err};
}

fs::path source() { return platform::testing::Harness::sourceDir(); }

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

nlohmann::ordered_json readJson(const fs::path& file) {
    return nlohmann::ordered_json::parse(std::ifstream(file));
}
void writeJson(const fs::path& file, const nlohmann::ordered_json& j) { std::ofstream(file) << j.dump(2); }

// Removes the objects of a scene file whose id is `id`.
void removeObject(const fs::path& scene, const std::string& id) {
    auto j = readJson(scene);
    auto& objects = j["objects"];
    for (auto it = objects.begin(); it != objects.end();) it = (*it)["id"] == id ? objects.erase(it) : it + 1;
    writeJson(scene, j);
}

}  // namespace

TEST(ContentCheck, TheDemoIsClean) {
    ProgramRun run = runMagazine({"--check", "--content", (source() / "content/demo").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("0 errors, 0 warnings"), std::string::npos) << run.output;
}

TEST(ContentCheck, EveryPlantedMistakeIsReportedWithFileObjectAndField) {
    ProgramRun run =
        runMagazine({"--check", "--content", (source() / "tests/e2e/fixtures/planted").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const char* expected[] = {
        "warning: product.json: member 'titel': unknown member, ignored (did you mean \"title\"?)",
        "error: product.json: member 'windowHeight': -5 is not a window size",
        "error: product.json: the system opens no scene \"Interface\"",
        "error: product.json: member 'network.connectTimeoutSeconds': expected a number of seconds above 0, "
        "found \"ten\"",
        "warning: product.json: member 'network.loggingApiHots': unknown member, ignored (did you mean "
        "\"loggingApiHost\"?)",
        "error: templates/Loading.json: a template needs exactly one root object",
        "error: scenes/Other.json: object 'card': field 'components[0].type': unknown component type "
        "\"SpriteRender\" "
        "(did you mean \"SpriteRenderer\"?)",
        "warning: scenes/Other.json: no Camera",
        "error: scenes/Other.json#Spare: object 'lens': field 'components[0].Camera.depht': unknown field "
        "(did you mean "
        "\"depth\"?)",
        "error: scenes/Start.json: object 'config': field 'components[0].ProductConfig.VERSION_STRNG': "
        "unknown field "
        "(did you mean \"VERSION_STRING\"?)",
        "error: scenes/Start.json: object 'config': field "
        "'components[0].ProductConfig.chapters[0].elements[0].target': "
        "the GAME entry opens no scene \"nogame\"",
        "error: scenes/Start.json: object 'star': field 'components[0].SpriteRenderer.sprite': no sprite "
        "resource "
        "\"images/star.png\" (write \"images/star\": sprites are named without their extension)",
        "error: scenes/Start.json: object 'star': field 'components[0].SpriteRenderer.sortingLayer': unknown "
        "sorting "
        "layer \"back\" (the product's layers: Default, front)",
        "error: scenes/Start.json: object 'light': field 'components[0].SpriteRenderer.sprite': no sprite "
        "resource "
        "\"images/signal#blue\" (the sheet resources/images/signal.json has the frames: green, red, yellow)",
        "error: scenes/Start.json: object 'voice': field 'components[0].SceneSound.layer': unknown sound "
        "layer "
        "\"MUSIC\" (the layers: BACKGROUND, SFX, VOICE)",
        "error: scenes/Start.json: object 'orphan': field 'parent': no object with id \"nowhere\" in this "
        "file",
        "error: scenes/Start.json: object 'config': field "
        "'components[0].ProductConfig.chapters[0].elements[1].target': the movie \"../lesson.mp4\" is not a plain "
        "file name",
        "error: scenes/Start.json: object 'config': field 'components[0].ProductConfig.chapters': the chapters "
        "have movies but the product has no scene \"VideoPlayer\"",
        "warning: scenes/Start.json: object 'config': field 'components[0].ProductConfig.STREAMING_URL_BASE': "
        "\"UNDEFINED\" is neither an http(s) address nor a folder of the product",
        "15 errors, 4 warnings",
    };
    for (const char* line : expected)
        EXPECT_EQ(occurrences(run.output, line), 1u) << line << "\n" << run.output;
}

TEST(ContentCheck, ALaterComponentKeepsItsIndexWhenAnEarlierOneIsTakenOut) {
    ScratchFolder dir;
    fs::copy(source() / "content/demo", dir.path() / "p", fs::copy_options::recursive);
    std::ofstream(dir.path() / "p/scenes/Interface.json") << R"({"objects": [
        {"id": "camera", "components": [{"type": "Camera"}]},
        {"id": "a", "components": [{"type": "Nope"}, {"type": "Nope2"}, {"type": "SpriteRenderer", "sprit": "x"}]}]})";
    ProgramRun run = runMagazine({"--check", "--content", (dir.path() / "p").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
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
        std::function<void(const fs::path& product)> plant;
        int exitCode;
        const char* message;
    };
    auto setMember = [](const char* key, nlohmann::ordered_json value) {
        return [key, value](const fs::path& p) {
            auto j = readJson(p / "product.json");
            j[key] = value;
            writeJson(p / "product.json", j);
        };
    };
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
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        fs::copy(source() / "content/demo", dir.path() / "p", fs::copy_options::recursive);
        c.plant(dir.path() / "p");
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
    std::ofstream(dir.path() / "file") << "not a folder";
    auto demo = (source() / "content/demo").string();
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
    EXPECT_EQ(dead.exitCode, 3) << dead.output;
    EXPECT_NE(dead.output.find("no display answers (run with --headless to run without one)"),
              std::string::npos)
        << dead.output;
}

// A run that would go on for hours ends cleanly on SIGTERM or SIGINT, with 128 + the signal.
TEST(Signals, EndTheRunWithTheirExitCode) {
    for (int signal : {SIGTERM, SIGINT}) {
        ScratchFolder dir;
        std::ofstream(dir.path() / "run.script") << "wait 1000000\n";
        std::string data = (dir.path() / "data").string(), script = (dir.path() / "run.script").string();
        std::string demo = (source() / "content/demo").string();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(MAGAZINE_BINARY, MAGAZINE_BINARY, "--headless", "--content", demo.c_str(), "--data-dir",
                  data.c_str(), "--script", script.c_str(), "--log-level", "quiet",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // It has started once its settings are on disk.
        auto started = [&] {
            std::error_code ec;
            for (auto it = fs::directory_iterator(data, ec); !ec && it != fs::directory_iterator();
                 it.increment(ec))
                if (it->path().extension() == ".sav") return true;
            return false;
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!started() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(started());
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
}

TEST(CommandLine, HelpListsTheLogLevelsAndExitCodesAndABadFlagSaysWhatToRun) {
    ProgramRun help = runMagazine({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"--check", "--list-components", "--version", "--data-dir", "--script",
                             "--frames", "  info ", "  warning ", "  error ", "  exception ", "  quiet ",
                             "Exit codes:", "  0 ", "  1 ", "  2 ", "  3 ", "  128+N "})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
    ProgramRun version = runMagazine({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("magazine ", 0), 0u) << version.output;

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
    for (int i = 0; i < 20000; ++i) scene["objects"].push_back({{"name", "Filler"}, {"position", {i % 7, i % 5, 0}}});
    writeJson(dir.path() / "p/scenes/Interface.json", scene);
    // The start-up reaches the main interface in under two seconds of game time.
    std::ofstream(dir.path() / "run.script") << "wait-scene Interface 2\nquit\n";
    ProgramRun run = runMagazine({"--headless", "--content", (dir.path() / "p").string(), "--data-dir",
                                  (dir.path() / "data").string(), "--script", (dir.path() / "run.script").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
