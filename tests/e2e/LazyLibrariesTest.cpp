// The program starts without the video player's, the network's and the sound decoder's
// libraries: each is loaded when the first movie plays, the first request goes out or the first
// compressed clip is decoded. The dynamic loader's own report (LD_DEBUG=files) says which
// libraries a run loaded and why.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/detail/CurlLibrary.h"

namespace fs = std::filesystem;

namespace {

// The run's standard output and error in one stream, in the order they were written: the
// loader's report of a library falls before or after the line "scene: Interface" (printed once
// the scene's first frame is drawn) as the library was loaded before or after that frame.
std::string runInOrder(const fs::path& data, const std::string& script, const std::vector<std::string>& env) {
    auto path = data / "run.script";
    std::ofstream(path) << script;
    auto demo = platform::testing::Harness::sourceDir() / "content/demo";
    auto r = platform::testing::runWithoutDisplay(
        "/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", MAGAZINE_BINARY, "--headless", "--content", demo.string(),
                    "--data-dir", (data / "data").string(), "--script", path.string()},
        env);
    EXPECT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    return r.out;
}

std::string runLoggingLibraries(const fs::path& data, const std::string& script) {
    return runInOrder(data, script, {"LD_DEBUG=files"});
}

// A first start of the data folder, which plays the intro movie; the child skips it.
void skipTheIntro(const fs::path& data) {
    runLoggingLibraries(data, "wait-scene VideoPlayer 10\nwait 1\nclick-object SkipButton\nwait-scene Interface 10\nquit\n");
}

// From the home screen into the arcade, whose music is the first compressed clip of the run.
const char* const kIntoTheArcade = "wait-scene Interface 10\nwait 1\nclick-object Arcade\nwait-scene Arcade 10\nwait 0.5\nquit\n";

}  // namespace

TEST(LazyLibraries, TheMainInterfaceIsShownWithoutTheVideoPlayerAndTheFirstMovieLoadsIt) {
    platform::testing::ScratchFolder data;
    // The first visit plays the intro movie, which loads the video player; the child skips it.
    std::string first = runLoggingLibraries(data.path(), "wait-scene VideoPlayer 10\nwait 1\nclick-object SkipButton\n"
                                                         "wait-scene Interface 10\nquit\n");
    auto at = first.find("file=libmpv");
    ASSERT_NE(at, std::string::npos) << "the intro movie did not load libmpv";
    EXPECT_NE(first.find("dynamically loaded", at), std::string::npos);

    // Every later start shows the home screen without it.
    std::string later = runLoggingLibraries(data.path(), "wait-scene Interface 10\nwait 1\nquit\n");
    EXPECT_NE(later.find("file=libSDL2"), std::string::npos) << "the loader's report is missing";
    EXPECT_EQ(later.find("file=libmpv"), std::string::npos) << "libmpv was loaded before any movie played";
    // The start's connectivity check loads libcurl on its worker thread: by dlopen, never as a
    // library the program needs before its first frame.
    if (auto curl = later.find("file=libcurl"); curl != std::string::npos) {
        EXPECT_NE(later.substr(curl, later.find('\n', curl) - curl).find("dynamically loaded"), std::string::npos)
            << later.substr(curl, 200);
    }
}

namespace {
bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {}).find(library) != std::string::npos;
}
}  // namespace

TEST(LazyLibraries, TheFirstRequestLoadsTheNetworkLibrary) {
    // In a process of this test alone (the program re-run for it), so that no earlier test has
    // made a request.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            using namespace platform::net;
            bool before = detail::CurlLibrary::loaded() || mapped("libcurl");
            RequestOptions options;
            options.url = "http://127.0.0.1:1/";  // nobody listens: a connection error
            options.connectTimeoutMs = 2000;
            Response r = HttpClient::perform(options);
            bool after = detail::CurlLibrary::loaded() && mapped("libcurl");
            std::fprintf(stderr, "before=%d after=%d outcome=%d error=%s\n", before, after,
                         static_cast<int>(r.outcome), r.error.c_str());
            std::exit(!before && after && r.outcome == Response::Outcome::ConnectionError && !r.error.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "before=0 after=1");
}

TEST(LazyLibraries, TheHomeScreensFirstFrameIsDrawnBeforeTheSoundDecoderIsLoadedAndTheFirstCompressedClipLoadsIt) {
    platform::testing::ScratchFolder data;
    skipTheIntro(data.path());
    std::string run = runInOrder(data.path(), kIntoTheArcade, {"LD_DEBUG=files"});
    const auto frame = run.find("scene: Interface");
    ASSERT_NE(frame, std::string::npos) << run.substr(0, 2000);
    ASSERT_NE(run.find("file=libSDL2-2.0"), std::string::npos) << "the loader's report is missing";
    const auto mixer = run.find("file=" MAGAZINE_SDL_MIXER_SONAME);
    ASSERT_NE(mixer, std::string::npos) << "the arcade's music did not load SDL_mixer";
    EXPECT_GT(mixer, frame) << "SDL_mixer was loaded before the home screen's first frame";
    EXPECT_NE(run.substr(mixer, run.find('\n', mixer) - mixer).find("dynamically loaded"), std::string::npos);
    EXPECT_NE(run.find("scene: Arcade", mixer), std::string::npos);
    EXPECT_EQ(run.find("file=libmpv"), std::string::npos);
    // The home screen waits for the connectivity check, which loads libcurl; the program's own
    // first frame (the start-up scene's) does not.
    const auto curl = run.find("file=libcurl");
    ASSERT_NE(curl, std::string::npos) << "the connectivity check did not run";
    EXPECT_GT(curl, run.find("scene: Startup")) << "libcurl was loaded before the program's first frame";
}

TEST(LazyLibraries, WithoutASoundDecoderTheProgramStartsAndSaysWhyTheCompressedClipsAreSilent) {
    platform::testing::ScratchFolder data;
    skipTheIntro(data.path());
    // A library of that name that the loader refuses, found first.
    fs::create_directories(data.path() / "lib");
    std::ofstream(data.path() / "lib" / MAGAZINE_SDL_MIXER_SONAME) << "not a library";
    std::string run = runInOrder(data.path(), kIntoTheArcade, {"LD_LIBRARY_PATH=" + (data.path() / "lib").string()});
    EXPECT_NE(run.find("scene: Interface"), std::string::npos);
    EXPECT_NE(run.find("scene: Arcade"), std::string::npos) << "the arcade did not open without its music";
    const auto warning = run.find("cannot load " MAGAZINE_SDL_MIXER_SONAME);
    ASSERT_NE(warning, std::string::npos) << run.substr(run.size() > 3000 ? run.size() - 3000 : 0);
    const std::string line = run.substr(run.rfind('\n', warning) + 1, run.find('\n', warning) - run.rfind('\n', warning) - 1);
    EXPECT_NE(line.find("warning"), std::string::npos) << line;
    EXPECT_NE(line.find("arcade.ogg"), std::string::npos) << line;
    EXPECT_NE(line.find("it is not played"), std::string::npos) << line;
}
