// Whole runs of the program on the demo product with the videos streamed: whatever the
// servers do, the start-up reaches the main interface within the check's deadline and the log
// says why the check ended as it did.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestServers.h"
#include "support/CommandRunner.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path demo() { return platform::testing::Harness::sourceDir() / "content/demo"; }

// A copy of the demo product whose servers are all `host`, with a check deadline of `deadline` s.
fs::path demoWithServers(const fs::path& dir, const std::string& host, double deadline) {
    // The copy is recursive and goes into the caller's folder, so the edits below leave the demo
    // in the source tree as it was.
    fs::copy(demo(), dir / "product", fs::copy_options::recursive);
    auto file = dir / "product/product.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The dots are escaped, so the pattern matches the literal address, and every occurrence in
    // the text is replaced.
    text = std::regex_replace(text, std::regex("127\\.0\\.0\\.1:9"), host);
    // The pattern holds the old value 15, so a product file with another number would keep its own
    // deadline and the stalling case would not find its "within 1 s" line. A deadline of 1 is
    // written as 1.000000, still a valid JSON number.
    text = std::regex_replace(text, std::regex("\"connectivityDeadlineSeconds\": 15"),
                              "\"connectivityDeadlineSeconds\": " + std::to_string(deadline));
    std::ofstream(file) << text;
    return dir / "product";
}

}  // namespace

TEST(DemoNetworkRun, WithTheServersDownOrStallingTheStartUpReachesTheInterface) {
    nettest::TestServer stalling(nettest::ServerKind::Plain);
    std::atomic<bool> stop = false;
    for (const char* path : {"/VERSIONS/CHECKER", "/cdn-cgi/trace", "/ncsi.txt", "/"})
        stalling.on(path, [&](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
    stalling.start();

    struct Case {
        const char* name;
        bool stalled;
        std::vector<std::string> expectedLines;
    };
    const Case cases[] = {
        {"servers down",
         false,
         {"Connectivity probe http://127.0.0.1:9/VERSIONS/CHECKER",
          "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"}},
        {"servers stalling",
         true,
         {"did not answer within 1 s, counted as NOT_CONNECTED",
          "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::ScratchFolder data;
        fs::path product = c.stalled ? demoWithServers(data.path(), stalling.host(), 1) : demo();
        std::string script = "wait 9\nexpect-scene Interface\n";  // past the first visit's intro
        for (auto& line : c.expectedLines) script += "expect-log \"" + line + "\"\n";
        script += "quit\n";
        std::ofstream(data.path() / "run.script") << script;
        auto start = std::chrono::steady_clock::now();
        auto r = platform::testing::runWithoutDisplay(
            MAGAZINE_BINARY,
            {"--content", product.string(), "--data-dir", (data.path() / "data").string(), "--headless",
             "--script", (data.path() / "run.script").string(), "--log-level", "warning"});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // An offline start is a normal start: one warning says so, nothing alarms.
        std::istringstream console(r.out + r.err);
        std::vector<std::string> alarms;
        for (std::string line; std::getline(console, line);)
            if (line.find(" warning ") != std::string::npos || line.find(" error ") != std::string::npos ||
                line.find(" critical ") != std::string::npos)
                alarms.push_back(line);
        ASSERT_EQ(alarms.size(), 1u) << r.out << r.err;
        EXPECT_NE(alarms[0].find(" warning This machine is offline"), std::string::npos) << alarms[0];
    }
    stop = true;
}
