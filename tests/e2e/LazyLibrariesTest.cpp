// The program starts without the video player's library: it is loaded when the first movie
// plays. The dynamic loader's own report (LD_DEBUG=files) says which libraries a run loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::string runLoggingLibraries(const fs::path& data, const std::string& script) {
    auto path = data / "run.script";
    std::ofstream(path) << script;
    auto demo = platform::testing::Harness::sourceDir() / "content/demo";
    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY,
                                                  {"--headless", "--content", demo.string(), "--data-dir",
                                                   (data / "data").string(), "--script", path.string()},
                                                  {"LD_DEBUG=files"});
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    return r.out + r.err;
}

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
}
