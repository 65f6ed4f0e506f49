// Products and data folders made to hurt: files far beyond the content caps, a FIFO where a save
// copy should be, a signal during start-up, a window run without sound. Each must end with a
// clear message, in bounded time and memory, the way a child's device would need it to.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::testing::ScratchFolder;

namespace {

// A file of `bytes` bytes that takes no room on the disk.
void sparse(const fs::path& file, std::int64_t bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, bytes), 0);
    ::close(fd);
}

// The header of a PNG that declares the size, without its pixels.
void pngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    std::ofstream(file, std::ios::binary) << png;
}

std::string areas(std::size_t count) {
    std::string text = R"({"Areas": [)";
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"Rect": {"x": 1, "y": 1, "width": 2, "height": 2}, "Metadata": "2_1"})";
    return text + "]}";
}

fs::path demo() { return platform::testing::Harness::sourceDir() / "content/demo"; }

}  // namespace

TEST(HostileContent, CheckReportsEveryCapThatTheRunWouldHitWithFileAndField) {
    ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    for (const char* sub : {"scenes", "templates", "resources/areas", "resources/spreads"}) fs::create_directories(dir / sub);
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Start"})";
    std::ofstream(dir / "templates/Inner.json")
        << R"({"objects": [{"id": "inner", "components": [{"type": "BoxCollider2D"},
              {"type": "GridConstrucor", "rows": 100, "cols": 100, "CellTemplate": "@Leaf"}]}]})";
    std::ofstream(dir / "templates/Leaf.json") << R"({"objects": [{"id": "leaf", "components": [{"type": "BoxCollider2D"}]}]})";
    std::ofstream(dir / "scenes/Start.json") << R"({"objects": [
        {"id": "board", "components": [{"type": "GridConstrucor", "rows": 100, "cols": 100, "CellTemplate": "@Inner"}]},
        {"id": "story", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ")"
                                             << std::string(100 * 1024, 'a') << R"("}]},
        {"id": "reader", "components": [{"type": "VirtualRevista", "doubleLocationInResources": "spreads/",
                                         "pages": [{"pageNumbers": [2, 3]}]},
                                        {"type": "DefaultAreaManager", "JsonPath": "areas"}]}
    ]})";
    std::ofstream(dir / "resources/areas/Page2.json") << areas(1001);
    sparse(dir / "resources/areas/Page4.json", 2LL << 30);
    sparse(dir / "scenes/Huge.json", 2LL << 30);
    pngHeader(dir / "resources/spreads/2-3.png", 100000, 100000);

    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    const std::string out = r.out + r.err;
    for (const char* line : {
             "scenes/Start.json: error: object 'board': field 'components[0].GridConstrucor.rows': a grid of 100 x 100 cells of "
             "\"@Inner\", which itself builds 10000 cells in its grids, builds more than the cap of 10000 cells in all",
             "scenes/Start.json: error: object 'story': field 'components[1].Text.text': a text of 102400 bytes is more than "
             "the cap of 8192 bytes",
             "resources/areas/Page2.json: error: field 'Areas': 1001 areas are more than the cap of 1000 areas of a page",
             "resources/areas/Page4.json: error: is 2147483648 bytes, more than the cap of 16777216 bytes of a content file",
             "scenes/Huge.json: error: is 2147483648 bytes, more than the cap of 16777216 bytes of a content file",
             "2-3.png: the image is 100000 x 100000 pixels, more than the cap"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line << "\n" << out;

    // The run refuses the same scene file by its size, naming it, before reading it.
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "Huge", "saveFileKey": "t3stK3y1"})";
    auto run = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY, {"--headless", "--content", dir.string(), "--data-dir", (scratch.path() / "d").string(), "--frames", "30"}, {});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE((run.out + run.err).find("scenes/Huge.json: is 2147483648 bytes, more than the cap"), std::string::npos)
        << run.out << run.err;
}

TEST(HostileContent, AFifoWhereASaveCopyShouldBeIsPassedOverNotWaitedFor) {
    ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(::mkfifo((data / "settings.sav.sav").c_str(), 0600), 0);
    // `timeout` ends a run that blocks (124); the run itself must end by its frame limit.
    auto r = platform::testing::runCommand({"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "timeout", "120",
                                            MAGAZINE_BINARY, "--headless", "--content", demo().string(), "--data-dir",
                                            data.string(), "--frames", "60"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("Failed to read SaveFile settings.sav using AndroidSaveFileIO."), std::string::npos)
        << r.out << r.err;
    // The FIFO is left as it was: nothing replaced it with a fresh copy that would hide it.
    struct stat st {};
    ASSERT_EQ(::lstat((data / "settings.sav.sav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(HostileContent, ASignalDuringStartUpEndsTheRunAsASignalLaterDoes) {
    // The run is held at its very start by a script that is a FIFO nobody writes yet; a SIGTERM
    // then must end it through the program's own handler (exit 143), not kill it.
    ScratchFolder scratch;
    const fs::path script = scratch.path() / "run.script";
    ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
    const std::string data = (scratch.path() / "d").string(), content = demo().string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(MAGAZINE_BINARY, MAGAZINE_BINARY, "--headless", "--content", content.c_str(), "--data-dir", data.c_str(),
                "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until it sits in the FIFO's open, waiting for a writer, at most 30 s.
    bool waiting = false;
    for (int i = 0; i < 300 && !waiting; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::string where;
        wchan >> where;
        waiting = where.find("fifo") != std::string::npos || where.find("pipe") != std::string::npos ||
                  where.find("partner") != std::string::npos;
    }
    EXPECT_TRUE(waiting) << "the run never reached the script's open";
    ::kill(pid, SIGTERM);
    // Should the signal not end the open, a writer that closes at once does.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int writer = ::open(script.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

TEST(HostileContent, TheDemoRunsInAWindowWithoutSoundEveryTime) {
    // Sound clips are decoded while the window's video starts: with no sound output the decoding
    // device used to be opened from the scene reader's worker, racing the video start-up.
    if (!platform::testing::commandAvailable("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    ScratchFolder scratch;
    const fs::path script = scratch.path() / "home.script";
    std::ofstream(script) << "wait-scene Interface 60\nwait 0.5\nexpect-scene Interface\nquit\n";
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto r = platform::testing::runCommand(
            {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "env", "-u", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
             "ASAN_OPTIONS=detect_leaks=0", MAGAZINE_BINARY, "--content", demo().string(), "--audio", "none", "--data-dir",
             (scratch.path() / ("d" + std::to_string(run))).string(), "--script", script.string()});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ((r.out + r.err).find("cannot decode"), std::string::npos) << r.out << r.err;
    }
}
