// Movies streamed over https: played from a server whose certificate checks out, refused (an
// error, never a picture) from one whose certificate does not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestServers.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetSettings.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSettings.h"

using nettest::ServerKind;
using nettest::TestServer;

namespace {

// Reads in binary mode so that no byte is translated. A missing file gives an empty string, which
// the caller asserts against before it serves the movie.
std::string movieBytes() {
    std::ifstream in(platform::testing::Harness::sourceDir() / "content/demo/streaming/logo.mp4", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MovieStreaming, OnlyAServerWhoseCertificateChecksOutIsPlayedFrom) {
    platform::testing::Harness h{{.product = std::nullopt}};
    platform::net::NetSettings::current().extraAuthorityFile = nettest::Certificates::get().ca;
    platform::VideoSettings::current().timing = platform::VideoSettings::Timing::Untimed;
    // Loaded once and before the loop, because the servers' handlers refer to it and it has to
    // outlive each of them.
    const std::string movie = movieBytes();
    ASSERT_FALSE(movie.empty());
    struct Case {
        ServerKind kind;
        bool plays;
    };
    // The test authority is trusted in all four rounds, so the refusals come from the certificates
    // themselves.
    for (const Case& c : {Case{ServerKind::Good, true}, Case{ServerKind::SelfSigned, false},
                          Case{ServerKind::WrongHost, false}, Case{ServerKind::Expired, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TestServer server(c.kind);
        server.on("/logo.mp4", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(movie, "video/mp4");
        });
        server.start();
        auto& player = platform::SceneObject::create("Screen").addComponent<platform::VideoPlayer>();
        // Counters rather than flags: the checks want exactly one event in total, so an error
        // after a normal end, or an event raised twice before the wait ends, fails.
        int ended = 0, failed = 0;
        player.EndReached.add([&] { ++ended; });
        player.ErrorOccurred.add([&](const std::string&) { ++failed; });
        player.open(server.url("/logo.mp4"));
        player.play();
        // Either event ends the wait, so a refused server does not use up the 30 s.
        ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return ended + failed > 0; }, 30));
        EXPECT_EQ(ended, c.plays ? 1 : 0);
        EXPECT_EQ(failed, c.plays ? 0 : 1);
        // A refused stream must leave no texture, not even a first frame.
        EXPECT_EQ(player.texture() != nullptr, c.plays);
        // The player's listeners refer to this round's counters, so it is removed at once, before
        // they and the server go out of scope.
        platform::destroyImmediate(player.sceneObject());
    }
}

}  // namespace
