// The start-up of the demo product with the videos streamed: the navigator holds "Interface"
// back behind the fully shown loading screen while the connectivity check runs, and brings it up
// when the check ends (here by its deadline, the servers stalling).

#include <gtest/gtest.h>

#include "TestServers.h"
#include "network/ConnectivityChecker.h"
#include "network/NetworkConfig.h"
#include "platform/net/NetSettings.h"

TEST(StartupHoldBack, TheInterfaceWaitsForTheConnectivityCheck) {
    nettest::TestServer stalling(nettest::ServerKind::Plain);
    std::atomic<bool> stop = false;
    for (const char* path : {"/VERSIONS/CHECKER", "/cdn-cgi/trace", "/ncsi.txt", "/"})
        stalling.on(path, [&](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
    stalling.start();

    platform::testing::Harness h({.product = "content/demo"});
    auto config = NetworkConfig::current();
    config.versionServerHost = stalling.host();
    config.connectivityProbeHosts.assign(5, stalling.host());
    config.connectivityDeadlineSeconds = 2;  // of the engine's real time: 120 frames here
    NetworkConfig::use(config);
    platform::net::NetSettings::current().settleInFrame = false;
    h.loadScene("Startup");

    ASSERT_TRUE(
        h.stepUntil([] { return ConnectivityChecker::Status() == ConnectivityStatus::CHECKING; }, 60));
    h.advance(1.5);  // the loading screen is fully shown long before
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Startup");
    EXPECT_TRUE(h.log().contains("Loading:Interface"));

    ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface"; }, 240));
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_EQ(h.log().count("did not answer within 2 s, counted as NOT_CONNECTED"), 6u);
    stop = true;
}
