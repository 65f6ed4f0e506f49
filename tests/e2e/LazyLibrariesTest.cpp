// The program starts without the video player's library: it is loaded when the first movie
// plays. The dynamic loader's own report (LD_DEBUG=files) says which libraries a run loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/CommandRunner.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string runLoggingLibraries(const platform::testing::ScratchFolder& data, const std::string& script) {
    auto path = data.path() / "run.script";
    std::ofstream(path) << script;
    auto demo = platform::testing::Harness::sourceDir() / "content/demo";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY,
                                                  {"--headless", "--content", demo.string(), "--data-dir",
                                                   (data.path() / "data").string(), "--script", path.string()},
                                                  {"LD_DEBUG=files"});
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    return r.out + r.err;
}

}  // namespace

TEST(LazyLibraries, TheMainInterfaceIsShownWithoutTheVideoPlayerAndTheFirstMovieLoadsIt) {
    platform::testing::ScratchFolder home, movie;
    std::string atHome = runLoggingLibraries(home, "wait-scene Interface 10\nwait 1\nscreenshot home\nquit\n");
    EXPECT_NE(atHome.find("file=libSDL2"), std::string::npos) << "the loader's report is missing";
    EXPECT_EQ(atHome.find("file=libmpv"), std::string::npos) << "libmpv was loaded before any movie played";

    // Auto-play starts chapter 1's lesson movie.
    std::string played = runLoggingLibraries(movie, "wait-scene Interface 10\nwait 1.5\nclick-object AutoPlay\n"
                                                    "wait-scene VideoPlayer 10\nwait 2\nquit\n");
    auto at = played.find("file=libmpv");
    ASSERT_NE(at, std::string::npos) << "the movie did not load libmpv";
    EXPECT_NE(played.find("dynamically loaded", at), std::string::npos);
}
