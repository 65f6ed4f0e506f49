// HTTPLoader: one request as a frame routine, one LoadComplete per load, 0.5 s after the end.

#include <gtest/gtest.h>

#include "TestServers.h"
#include "network/HTTPLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetSettings.h"
#include "startup/StandaloneRoutineHost.h"

using nettest::Certificates;
using nettest::ServerKind;
using nettest::TestServer;

namespace {

// What the listener saw: the number of events, the last result and the game time it came at, where
// -1 means that no event was raised.
struct Loaded {
    int count = 0;
    std::optional<HTTPLoader::HTTPResult> result;
    double at = -1;
};

class HTTPLoaderTest : public ::testing::Test {
protected:
    // The harness member is already built when this body runs, so the scene object is created in a
    // running engine. The test authority is set here so that the https servers with a good
    // certificate are accepted.
    HTTPLoaderTest() {
        platform::net::NetSettings::current().extraAuthorityFile = Certificates::get().ca;
        host = &platform::SceneObject::create("host").addComponent<StandaloneRoutineHost>();
    }
    // Runs a loader to its end (or until `seconds` of wall time) and returns what it raised.
    std::shared_ptr<Loaded> load(std::shared_ptr<HTTPLoader> loader, bool listen = true, double seconds = 5) {
        // The listener shares ownership of the record, so an event raised after this function has
        // given up waiting would still write to live memory.
        auto out = std::make_shared<Loaded>();
        if (listen)
            loader->LoadComplete.add([out, this](HTTPLoader&, const HTTPLoader::HTTPResult& r) {
                // Counting, rather than setting a flag, lets the tests notice a second event for
                // the same load.
                ++out->count;
                out->result = r;
                out->at = h.engine().time().time();
            });
        auto routine = host->startRoutine(loader->load());
        // The outcome of the wait is not checked here. After a time-out the count is still 0,
        // which the callers' assertion of exactly one event catches.
        nettest::stepUntilReal(
            h, [&] { return !routine.running(); }, seconds);
        return out;
    }
    platform::testing::Harness h;
    StandaloneRoutineHost* host = nullptr;
};

}  // namespace

TEST_F(HTTPLoaderTest, ACacheParameterIsAddedWhenAsked) {
    // No request is sent in this test: the address is complete once the loader is constructed.
    // This check must come before the flag is set, as it expects the address unchanged.
    EXPECT_EQ(HTTPLoader("http://127.0.0.1:1/a?x=1").address(), "http://127.0.0.1:1/a?x=1");
    HTTPLoader::forceNoCache = true;
    // One sample would say little about the range of the number, so fifty pairs of loaders are
    // made. The parameter joins an existing query with & and otherwise starts one with ?.
    for (int i = 0; i < 50; ++i) {
        std::string withQuery = HTTPLoader("http://127.0.0.1:1/a?x=1").address();
        std::string without = HTTPLoader("http://127.0.0.1:1/a").address();
        ASSERT_TRUE(withQuery.starts_with("http://127.0.0.1:1/a?x=1&r=")) << withQuery;
        ASSERT_TRUE(without.starts_with("http://127.0.0.1:1/a?r=")) << without;
        // The 3 skips the characters of "?r=", so "?r=57" yields 57. If no digits followed, stoi
        // would throw and fail the test.
        int n = std::stoi(without.substr(without.find("?r=") + 3));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 9999);
    }
}

TEST_F(HTTPLoaderTest, GetAndPostReportTheBodyHalfASecondAfterTheEnd) {
    TestServer server;
    server.start();
    auto get = std::make_shared<HTTPLoader>(server.url("/hello"));
    // Creating a loader does not start it; bytes are counted only once its routine runs.
    EXPECT_EQ(get->loadedBytes(), 0);
    auto got = load(get);
    ASSERT_EQ(got->count, 1);
    EXPECT_EQ(got->result->content, "hello world");
    EXPECT_EQ(got->result->error, "");
    ASSERT_TRUE(got->result->bytes);
    EXPECT_EQ(platform::crypto::asString(*got->result->bytes), "hello world");
    // The count equals the body length: "hello world" is 11 bytes.
    EXPECT_EQ(get->loadedBytes(), 11);

    // The echo page returns the content type and the body it received, which shows that form
    // fields are sent URL-encoded, with the space as %20 and not as a plus sign.
    auto post = std::make_shared<HTTPLoader>(server.url("/echo"), platform::net::FormFields{{"k", "v w"}});
    auto posted = load(post);
    ASSERT_EQ(posted->count, 1);
    EXPECT_EQ(posted->result->content, "Content-Type: application/x-www-form-urlencoded\nk=v%20w");

    // The event waits 0.5 s of game time after the request has ended.
    auto timed = std::make_shared<HTTPLoader>(server.url("/hello"));
    // Negative until the whole body has been seen, so the assertion after the loop can tell that
    // the end of the transfer was observed at all.
    double doneAt = -1;
    auto result = std::make_shared<Loaded>();
    timed->LoadComplete.add(
        [&](HTTPLoader&, const HTTPLoader::HTTPResult&) { result->at = h.engine().time().time(); });
    auto routine = host->startRoutine(timed->load());
    nettest::stepUntilReal(h, [&] {
        // The predicate is polled while the frames run, so this keeps the game time at which all
        // 11 bytes were first seen. Later polls leave it alone because doneAt is then no longer
        // negative.
        if (doneAt < 0 && timed->loadedBytes() == 11) doneAt = h.engine().time().time();
        return !routine.running();
    });
    ASSERT_GE(doneAt, 0);
    // The small tolerance absorbs rounding in the subtraction of two game times; a delay that was
    // really shorter still fails.
    EXPECT_GE(result->at - doneAt, 0.5 - 1e-9);
}

TEST_F(HTTPLoaderTest, FailuresGiveAnErrorAndTheBodyReceived) {
    TestServer server;
    server.start();
    TestServer selfSigned(ServerKind::SelfSigned);
    selfSigned.start();
    // For an error status the text content stays empty and the status line becomes the error,
    // while the page the server sent remains available as raw bytes.
    auto missing = load(std::make_shared<HTTPLoader>(server.url("/missing")));
    ASSERT_EQ(missing->count, 1);
    EXPECT_EQ(missing->result->content, "");
    EXPECT_EQ(missing->result->error, "HTTP/1.1 404 Not Found");
    ASSERT_TRUE(missing->result->bytes);
    EXPECT_EQ(platform::crypto::asString(*missing->result->bytes), "no such page");

    // Nothing listens on this port, so there is no response at all: unlike the 404 above, even the
    // raw bytes are absent.
    auto refused =
        load(std::make_shared<HTTPLoader>("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/"));
    ASSERT_EQ(refused->count, 1);
    EXPECT_EQ(refused->result->content, "");
    EXPECT_NE(refused->result->error, "");
    EXPECT_FALSE(refused->result->bytes);

    // The certificate is refused during the TLS handshake, before a request is sent, hence the hit
    // count of 0 on the server's side.
    auto rejected = load(std::make_shared<HTTPLoader>(selfSigned.url("/hello")));
    ASSERT_EQ(rejected->count, 1);
    EXPECT_NE(rejected->result->error, "");
    EXPECT_EQ(selfSigned.hits().load(), 0);
}

TEST_F(HTTPLoaderTest, ALoaderWithoutListenersFinishesSilently) {
    TestServer server;
    server.start();
    auto loader = std::make_shared<HTTPLoader>(server.url("/hello"));
    // With no listener the record stays at its defaults whatever happens, so the byte count and
    // the absence of logged exceptions are what show that the load ran to its end.
    auto out = load(loader, false);
    EXPECT_EQ(out->count, 0);
    EXPECT_EQ(loader->loadedBytes(), 11);
    EXPECT_EQ(h.log().count(platform::LogLevel::Exception, ""), 0u);
}
