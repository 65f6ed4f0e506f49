// The version check: settled as OK when made; the server exchange that a product may start.

#include <gtest/gtest.h>

#include "TestServers.h"
#include "network/NetworkConfig.h"
#include "network/VersionCheck.h"
#include "platform/core/SceneObject.h"
#include "startup/ProductConfig.h"
#include "startup/StandaloneRoutineHost.h"

// State() is static and can be asked before any check exists. Constructing one, even with no file
// name and no host, moves it from NOT_CHECKED to OK.
TEST(VersionCheck, IsSettledAsOkWhenMade) {
    platform::testing::Harness h;
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::NOT_CHECKED);
    VersionCheck check("1.0", std::nullopt, nullptr);
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::OK);
    EXPECT_TRUE(check.IsDone());
}

// Parts compare as numbers, so 1.10 is above 1.9 because 10 > 9, and a missing part ranks below an
// explicit 0. A single part, a letter or a fifth part gives no result at all, which differs from 0
// for equal.
TEST(VersionCheck, ComparesVersionsPartByPart) {
    EXPECT_EQ(VersionCheck::compareVersions("1.10", "1.9"), 1);
    EXPECT_EQ(VersionCheck::compareVersions("1.2", "1.2.0"), -1);
    EXPECT_EQ(VersionCheck::compareVersions("2.0.0.1", "2.0.0.1"), 0);
    EXPECT_EQ(VersionCheck::compareVersions("1", "1.0"), std::nullopt);
    EXPECT_EQ(VersionCheck::compareVersions("1.x", "1.0"), std::nullopt);
    EXPECT_EQ(VersionCheck::compareVersions("1.2.3.4.5", "1.0"), std::nullopt);
}

TEST(VersionCheck, TheServerExchange) {
    nettest::TestServer server(nettest::ServerKind::Plain);
    // The captured group is the requested file name, so each case chooses its answer through its
    // VERSION_FILE_NAME.
    server.on(R"(/VERSIONS/(.*))", [](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (name == "newer.version")
            res.set_content("2.0\n", "text/plain");
        else if (name == "same.version")
            res.set_content(" 1.5 ", "text/plain");
        else if (name == "older.version")
            res.set_content("1.4.9", "text/plain");
        else if (name == "empty.version")
            res.set_content("", "text/plain");
        else if (name == "garbage.version")
            res.set_content("<html>", "text/plain");
        else
            res.status = 404;
    });
    server.start();

    struct Case {
        const char* file;
        VersionCheckState state;
        bool errorLine;
    };
    // The local version is 1.5 throughout. Blanks and line ends around the answer are tolerated,
    // and 1.4.9 is older since 4 < 5. Empty and unreadable answers end in ERROR without the log
    // line, which is expected only for the 404.
    const Case cases[] = {{"newer.version", VersionCheckState::NEWER_ON_SERVER, false},
                          {"same.version", VersionCheckState::OK, false},
                          {"older.version", VersionCheckState::OK, false},
                          {"empty.version", VersionCheckState::ERROR, false},
                          {"garbage.version", VersionCheckState::ERROR, false},
                          {"missing.version", VersionCheckState::ERROR, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::testing::Harness h;
        NetworkConfig config;
        config.versionServerHost = server.host();
        NetworkConfig::use(config);
        auto& object = platform::SceneObject::create("config");
        auto& product = object.addComponent<ProductConfig>();
        product.VERSION_FILE_NAME = c.file;
        product.UPDATE_URL = "http://127.0.0.1:1/update";
        auto* host = &object.addComponent<StandaloneRoutineHost>();
        auto check = std::make_shared<VersionCheck>("1.5", c.file, host);
        // Stays empty if the callback never comes, so the comparison below catches a missing
        // report as well as a wrong one.
        std::optional<VersionCheckState> reported;
        check->VersionCheckComplete = [&](VersionCheckState s) { reported = s; };
        auto routine = host->startRoutine(VersionCheck::CheckOnServer(check));
        // The answer comes over a real socket, so frames alone are not enough; the wait gives up
        // after the default 5 seconds.
        ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return !routine.running(); }));
        EXPECT_EQ(reported, c.state);
        EXPECT_EQ(VersionCheck::State(), c.state);
        EXPECT_TRUE(check->IsDone());
        EXPECT_EQ(h.log().contains("Error during version check!"), c.errorLine);
    }

    // Without the product's version settings the check does not run.
    platform::testing::Harness h;
    // The product component keeps its default fields here, unlike in the loop, where both are
    // filled in.
    auto& object = platform::SceneObject::create("config");
    object.addComponent<ProductConfig>();
    auto* host = &object.addComponent<StandaloneRoutineHost>();
    auto check = std::make_shared<VersionCheck>("1.5", "x", host);
    host->startRoutine(VersionCheck::CheckOnServer(check));
    // The last case left ERROR behind; making the new check set the state back to OK, and starting
    // the routine must not change it.
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::OK);
    // One request for each of the six cases: neither a failed answer nor the 404 is retried, and
    // the last check adds none.
    EXPECT_EQ(server.hits().load(), 6);
}
