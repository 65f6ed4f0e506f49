// The program starts without the video player's and the network's libraries: each is loaded
// when the first movie plays or the first request goes out. The dynamic loader's own report
// (LD_DEBUG=files) says which libraries a run loaded and why.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/detail/CurlLibrary.h"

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
