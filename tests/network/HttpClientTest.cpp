// The platform's HTTP exchanges against local servers: the blocking client and the frame
// loop's web request, their failures, and the certificate policy.

#include <gtest/gtest.h>

#include <chrono>

#include "TestServers.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebRequest.h"
#include "platform/routine/Routine.h"

using namespace platform::net;
using nettest::Certificates;
using nettest::ServerKind;
using nettest::TestServer;

namespace {

// Takes the options by value and returns the changed copy, so it can wrap a request builder in one
// expression. The 2000 ms limits keep a hanging exchange from holding up the run; a test that
// needs another limit sets it on the returned options.
RequestOptions trusted(RequestOptions o) {
    o.extraAuthorityFile = Certificates::get().ca;
    o.connectTimeoutMs = 2000;
    o.noByteTimeoutMs = 2000;
    return o;
}

}  // namespace

class HttpClientTest : public ::testing::Test {
protected:
    // One server is started for the whole suite and shared by its tests, so a test should not
    // change its handlers or count on its number of hits. Tests that need either start a server of
    // their own.
    static void SetUpTestSuite() {
        server = new TestServer(ServerKind::Good);
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static TestServer* server;
};
TestServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, GetAndPostRoundTrips) {
    // The call blocks until the exchange has ended, so the response can be examined at once.
    auto r = HttpClient::perform(trusted(getRequest(server->url("/hello"))));
    EXPECT_EQ(r.outcome, Response::Outcome::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello world");
    EXPECT_EQ(r.error, "");

    // The host name localhost, the only name a test looks up.
    auto byName = HttpClient::perform(
        trusted(getRequest("https://localhost:" + std::to_string(server->port()) + "/hello")));
    EXPECT_TRUE(byName.ok()) << byName.error;

    // Names and values are percent-encoded byte by byte: the space becomes %20, the & inside a
    // value %26, and ț, two bytes in UTF-8, %C8%9B. The & between the fields stays plain, so the
    // two can be told apart.
    auto form =
        HttpClient::perform(trusted(postFormRequest(server->url("/echo"), {{"a b", "1&2"}, {"c", "ț"}})));
    EXPECT_TRUE(form.ok()) << form.error;
    EXPECT_EQ(form.body, "Content-Type: application/x-www-form-urlencoded\na%20b=1%262&c=%C8%9B");

    // A raw body goes out unchanged under the caller's own content type, with its semicolon not
    // escaped.
    auto raw = HttpClient::perform(
        trusted(postRequest(server->url("/echo"), "abc;def", {{"Content-Type", "text/plain"}})));
    EXPECT_TRUE(raw.ok()) << raw.error;
    EXPECT_EQ(raw.body, "Content-Type: text/plain\nabc;def");

    // A 204 has no body by definition and still counts as a success.
    auto empty = HttpClient::perform(trusted(getRequest(server->url("/empty"))));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.status, 204);
    EXPECT_EQ(empty.body, "");
}

TEST_F(HttpClientTest, EveryFailureEndsInOneResponseWithAnError) {
    // Each row gives a URL, the kind of failure expected and the part of the body that must
    // survive it.
    struct Case {
        const char* name;
        std::string url;
        Response::Outcome outcome;
        std::string body;
    };
    const int closed = nettest::closedPort();
    // A server that answers with an error status gives a ProtocolError; no complete answer gives a
    // ConnectionError. The cut transfer keeps the 100 bytes that arrived before the break, and the
    // file URL gives an empty body, so nothing of the local file is returned.
    const Case cases[] = {
        {"error status", server->url("/missing"), Response::Outcome::ProtocolError, "no such page"},
        {"refused", "https://127.0.0.1:" + std::to_string(closed) + "/hello",
         Response::Outcome::ConnectionError, ""},
        {"closed mid-body", server->url("/cut"), Response::Outcome::ConnectionError, std::string(100, 'x')},
        {"not http", "file:///etc/passwd", Response::Outcome::ConnectionError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = HttpClient::perform(trusted(getRequest(c.url)));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_NE(r.error, "");
        EXPECT_EQ(r.body, c.body);
    }
    auto missing = HttpClient::perform(trusted(getRequest(server->url("/missing"))));
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, AStallingServerEndsWithinTheNoByteTimeOut) {
    auto o = trusted(getRequest(server->url("/stall")));
    // Replaces the 2000 ms set by the helper; the same number must then appear in the error text.
    o.noByteTimeoutMs = 300;
    auto start = std::chrono::steady_clock::now();
    auto r = HttpClient::perform(o);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.outcome, Response::Outcome::ConnectionError);
    EXPECT_NE(r.error.find("no data for 300 ms"), std::string::npos) << r.error;
    // Ten times the limit leaves room for a slow machine and still fails if the time-out never
    // takes effect.
    EXPECT_LT(took, std::chrono::seconds(3));

    // A caller's stop flag ends it as well.
    std::atomic<bool> stop = true;
    // The flag is already set when the call begins, and the outcome is Cancelled rather than
    // ConnectionError, so a caller can tell its own stop from a failure.
    auto cancelled = HttpClient::perform(trusted(getRequest(server->url("/stall"))), &stop);
    EXPECT_EQ(cancelled.outcome, Response::Outcome::Cancelled);
}

// The bad certificates are tried with the test authority trusted, so it is the certificate's own
// fault that has them refused. The good one is tried both with and without that authority, which
// shows that it is not accepted by default.
TEST(CertificatePolicy, BadCertificatesAreRefusedAndTheGoodOneNeedsItsAuthority) {
    struct Case {
        const char* name;
        ServerKind kind;
        bool trustTestCa;
        bool accepted;
    };
    const Case cases[] = {
        {"good, test CA trusted", ServerKind::Good, true, true},
        {"good, system authorities only", ServerKind::Good, false, false},
        {"expired", ServerKind::Expired, true, false},
        {"wrong host name", ServerKind::WrongHost, true, false},
        {"self-signed", ServerKind::SelfSigned, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row means that its hit count starts at 0 and can be checked on its
        // own.
        TestServer s(c.kind);
        s.start();
        auto o = getRequest(s.url("/hello"));
        if (c.trustTestCa) o.extraAuthorityFile = Certificates::get().ca;
        auto r = HttpClient::perform(o);
        EXPECT_EQ(r.ok(), c.accepted) << r.error;
        if (!c.accepted) {
            EXPECT_EQ(r.outcome, Response::Outcome::ConnectionError);
            EXPECT_EQ(r.body, "");
            EXPECT_EQ(s.hits().load(), 0);  // no request reached the server
        }
    }
}

TEST_F(HttpClientTest, WebRequestsRunBesideTheFrameLoop) {
    platform::testing::Harness h;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 20; ++i)
        requests.push_back(
            WebRequest::send(trusted(getRequest(server->url("/text?body=n" + std::to_string(i))))));
    // One that cannot even be set up (a header holding a line break) ends with why, and the
    // others around it run on.
    auto bad = trusted(getRequest(server->url("/text?body=bad")));
    bad.headers = {{"X-Note", "one\r\nX-Injected: two"}};
    auto refused = WebRequest::send(bad);
    auto after = WebRequest::send(trusted(getRequest(server->url("/text?body=after"))));
    auto stalled = WebRequest::send(trusted(getRequest(server->url("/stall"))));
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return refused->isDone() && after->isDone();
    }));
    EXPECT_EQ(refused->response().outcome, Response::Outcome::ConnectionError);
    EXPECT_NE(refused->response().error.find("line break"), std::string::npos) << refused->response().error;
    EXPECT_TRUE(after->response().ok()) << after->response().error;
    EXPECT_EQ(after->response().body, "after");
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(requests[i]->response().ok());
        EXPECT_EQ(requests[i]->response().body, "n" + std::to_string(i));
        EXPECT_EQ(requests[i]->loadedBytes(), static_cast<std::int64_t>(requests[i]->response().body.size()));
    }
    EXPECT_FALSE(stalled->isDone());
    stalled->cancel();
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return stalled->isDone(); }));
    EXPECT_EQ(stalled->response().outcome, Response::Outcome::Cancelled);

    // A request still running when the engine ends is stopped with it.
    auto abandoned = WebRequest::send(trusted(getRequest(server->url("/stall"))));
    h.step();
}

TEST_F(HttpClientTest, RequestsWaitingForAConnectionDoNotCountAsStalled) {
    // More requests than connections to one host: the later ones wait for a free connection
    // longer than the no-byte time-out, which only runs once their own connection stands.
    platform::testing::Harness h;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 24; ++i) {
        auto o = trusted(getRequest(server->url("/trickle")));
        // A limit this short is what gives the test its force: if the wait for a connection
        // counted, the later requests would end with a time-out error and fail the ok() check
        // below.
        o.noByteTimeoutMs = 200;
        requests.push_back(WebRequest::send(o));
    }
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return true;
    }));
    for (auto& r : requests) {
        EXPECT_TRUE(r->response().ok()) << r->response().error;
        EXPECT_EQ(r->response().body, "xxxxxx");
    }
}

TEST(HttpClientStall, TheThreadsTimeOnOtherTransfersIsNotTheServersSilence) {
    // One download's sink holds the network thread (a slow disk) while another request's answer
    // comes in well within its no-byte time-out: that request is not stalled. The first request
    // stands before the sink blocks, so its no-byte clock runs when the block begins; it answers
    // 100 ms into the block and is read when the block ends.
    static constexpr int kTimeoutMs = 1000, kBlockMs = 1500;
    std::atomic<bool> blockNow = false, blocking = false, overlapped = false;
    TestServer s;
    s.on("/answer-during-block", [&](const httplib::Request&, httplib::Response& res) {
        blockNow = true;
        for (int i = 0; i < 1000 && !blocking; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        overlapped = blocking.load();
        res.set_content("late", "text/plain");
    });
    s.on("/stream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 50) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sink.write("y", 1);
            return true;
        });
    });
    s.start();

    struct BlockingSink : BodySink {
        std::atomic<bool>& blockNow;
        std::atomic<bool>& blocking;
        std::string got;
        BlockingSink(std::atomic<bool>& now, std::atomic<bool>& b) : blockNow(now), blocking(b) {}
        bool begin(long, const Headers&) override { return true; }
        bool write(std::span<const std::uint8_t> bytes) override {
            if (blockNow && !blocking) {
                blocking = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(kBlockMs));
            }
            got.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return true;
        }
    };
    auto sink = std::make_shared<BlockingSink>(blockNow, blocking);

    platform::testing::Harness h;
    // The waiting request first: the thread reads it before the download in each pass, so the
    // pass the sink holds up leaves its answer unread until the next one.
    auto waiting = trusted(getRequest(s.url("/answer-during-block")));
    waiting.noByteTimeoutMs = kTimeoutMs;
    auto answer = WebRequest::send(waiting);
    auto download = trusted(getRequest(s.url("/stream")));
    download.noByteTimeoutMs = 10000;
    download.bodySink = sink;
    auto streamed = WebRequest::send(download);
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return answer->isDone() && streamed->isDone(); }, 30));
    EXPECT_TRUE(overlapped) << "the answer came before the network thread was held";
    EXPECT_TRUE(answer->response().ok()) << answer->response().error;
    EXPECT_EQ(answer->response().body, "late");
    EXPECT_TRUE(streamed->response().ok()) << streamed->response().error;
    EXPECT_EQ(sink->got, std::string(50, 'y'));
}
