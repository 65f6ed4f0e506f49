// Whole runs of the program on the demo product.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "magazine-e2e-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ProgramRun runMagazine(const std::vector<std::string>& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + quote(MAGAZINE_BINARY);
    for (auto& a : args) command += " " + quote(a);
    command += " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path demo() { return platform::testing::Harness::sourceDir() / "content/demo"; }

fs::path writeScript(const fs::path& dir, const std::string& text) {
    auto path = dir / "run.script";
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(DemoRun, StartsAndReachesTheMainInterface) {
    TempDir data;
    auto script = writeScript(data.path, "wait 3\nexpect-scene Interface\nquit\n");
    ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", (data.path / "data").string(),
                           "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* text : {"VERSION:0.1.0", "Services initialised: True", "Created Navigator instance!",
                             "Loading:Interface", "Client has right version.", "scene: Interface"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    EXPECT_TRUE(fs::is_directory(data.path / "data"));
}

TEST(DemoRun, WithoutADisplayItRunsHeadlessAndSaysSo) {
    TempDir data;
    ProgramRun run = runMagazine({"--content", demo().string(), "--data-dir", data.path.string(), "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display found; running headless"), std::string::npos) << run.output;
}

TEST(DemoRun, AFailedExpectationOrABadScriptExitsWithOne) {
    TempDir data;
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"wait 3\nexpect-scene Interface_Capitol\n", "run.script:2: expected scene \"Interface_Capitol\", the active scene is \"Interface\""},
        {"expect-log \"never written\"\n", "run.script:1: expected a log line containing \"never written\""},
        {"wait soon\n", "run.script:1: usage: wait SECONDS"},
        {"dance\n", "run.script:1: unknown command \"dance\""},
    };
    for (const Case& c : cases) {
        auto script = writeScript(data.path, c.script);
        ProgramRun run = runMagazine({"--headless", "--content", demo().string(), "--data-dir", data.path.string(),
                               "--script", script.string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(DemoRun, BrokenContentStopsTheProgramNamingFileObjectAndField) {
    struct Case {
        std::string interfaceScene;
        std::string message;
    };
    const Case cases[] = {
        {R"({"objects": [{"id": "menu", "components": [{"type": "NoSuchComponent"}]}]})",
         "scenes/Interface.json: object 'menu': field 'components[0].type': unknown component type \"NoSuchComponent\""},
        {R"({"objects": [{"id": "menu", "parent": "#nowhere"}]})",
         "scenes/Interface.json: object 'menu': field 'parent': no object with id \"nowhere\" in this file"},
        {R"({"objects": [{"id": "cfg", "components": [{"type": "ProductConfig", "VERSION_STRING": 3}]}]})",
         "scenes/Interface.json: object 'cfg': field 'components[0].ProductConfig.VERSION_STRING': expected a text"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::copy(demo(), dir.path / "demo", fs::copy_options::recursive);
        std::ofstream(dir.path / "demo/scenes/Interface.json") << c.interfaceScene;
        auto script = writeScript(dir.path, "wait 5\nquit\n");
        ProgramRun run = runMagazine({"--headless", "--content", (dir.path / "demo").string(), "--data-dir",
                               (dir.path / "data").string(), "--script", script.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("scene: Interface"), std::string::npos) << "ran half a scene:\n" << run.output;
    }
}

TEST(DemoRun, AMissingProductIsReported) {
    TempDir dir;
    ProgramRun run = runMagazine({"--headless", "--content", (dir.path / "nothing").string(), "--frames", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("product.json: cannot be read"), std::string::npos) << run.output;
}
