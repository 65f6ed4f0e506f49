// Streamed bodies of the blocking client and the frame loop's requests: a body sink takes the
// body of a 2xx answer (appended after a 206 that follows its file, from the start after a 200),
// leaves an error page in memory, and stops the transfer when it cannot store a byte.

#include <gtest/gtest.h>

#include <fstream>

#include "FileServer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PartFileSink.h"
#include "platform/net/WebRequest.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::net::PartFileSink;
using platform::net::Response;

namespace {

// Read as binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The n bytes from offset from of the content the server gives for a path added with addGenerated,
// so files can be compared without a stored copy.
std::string generated(std::uint64_t from, std::uint64_t n) {
    std::string s(n, '\0');
    demo_server::generate(from, s.data(), n);
    return s;
}

}  // namespace

TEST(NetBodySink, RangesAreAppendedOnlyWhenTheServerHonoursThem) {
    demo_server::FileServer server;
    server.addGenerated("/f", 10000);
    ASSERT_TRUE(server.start());
    platform::testing::ScratchFolder dir;
    const auto part = dir.path() / "f.part";

    struct Case {
        const char* what;
        bool ignoreRange;
        long status;
        bool resumed;
    };
    // Both cases start with 4000 of 10000 bytes and must end with the same whole file. With 206
    // the missing 6000 bytes are appended; with 200 all 10000 arrive and the sink starts the file
    // over.
    const Case cases[] = {{"honoured", false, 206, true}, {"ignored", true, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, as the one before left 10000 bytes here. The temporary
        // stream closes at the end of the statement, so the bytes are in the file before the sink
        // gets to it.
        std::ofstream(part, std::ios::binary | std::ios::trunc) << generated(0, 4000);
        server.faults().ignoreRange = c.ignoreRange;
        auto sink = std::make_shared<PartFileSink>(part, 4000, 10000);
        auto options = platform::net::getRequest(server.url("/f"));
        options.rangeStart = 4000;
        options.bodySink = sink;
        Response r = platform::net::HttpClient::perform(options);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(sink->resumed(), c.resumed);
        EXPECT_EQ(sink->fileBytes(), 10000);
        // The sink is still held here, so the file must be complete when the transfer ends and not
        // only when the sink is destroyed.
        EXPECT_EQ(slurp(part), generated(0, 10000));
        // The range is asked for in both cases; only the server's answer differs.
        EXPECT_EQ(server.lastRange(), "bytes=4000-");
        if (c.resumed) {
            EXPECT_EQ(r.header("content-range"), "bytes 4000-9999/10000");
        }
    }
}

TEST(NetBodySink, A206ThatDoesNotStartWhereThePartEndsIsNeverAppended) {
    platform::testing::ScratchFolder dir;
    const auto part = dir.path() / "f.part";
    std::ofstream(part, std::ios::binary) << generated(0, 4000);
    // The part ends at 4000, so the next byte must be number 4000: 3000 would repeat bytes, 4001
    // would leave a gap, 0 is the whole file again, and the last two name no start at all.
    for (const char* range : {"bytes 3000-9999/10000", "bytes 4001-9999/10000", "bytes 0-9999/10000", "", "bytes */10000"}) {
        SCOPED_TRACE(range);
        PartFileSink sink(part, 4000, 10000);
        EXPECT_THROW(sink.begin(206, {{"Content-Range", range}}), std::runtime_error);
        EXPECT_TRUE(sink.spoiled());
        // After the refusal the sink takes nothing more, and the 4000 bytes on disk stay as they
        // were.
        EXPECT_FALSE(sink.write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("xyz"), 3)));
        EXPECT_EQ(slurp(part), generated(0, 4000));
    }
    // The refusals above left the part usable: a new sink on the same file accepts the range that
    // fits.
    PartFileSink sink(part, 4000, 10000);
    EXPECT_TRUE(sink.begin(206, {{"Content-Range", "bytes 4000-9999/10000"}}));
    EXPECT_TRUE(sink.resumed());
    EXPECT_FALSE(sink.spoiled());
}

TEST(NetBodySink, ErrorPagesStayInMemoryAndAFullSinkStopsTheTransfer) {
    demo_server::FileServer server;
    server.addGenerated("/f", 300000);
    ASSERT_TRUE(server.start());
    platform::testing::ScratchFolder dir;

    auto sink = std::make_shared<PartFileSink>(dir.path() / "missing.part", 0);
    auto options = platform::net::getRequest(server.url("/missing"));
    options.bodySink = sink;
    Response r = platform::net::HttpClient::perform(options);
    // The sink is not begun for an error answer: the page goes to r.body and no file is created.
    EXPECT_EQ(r.outcome, Response::Outcome::ProtocolError);
    EXPECT_EQ(r.body, "no such file");
    EXPECT_FALSE(sink->took());
    EXPECT_FALSE(fs::exists(dir.path() / "missing.part"));

    // More than the sink may hold: the transfer ends as a connection error saying why.
    auto small = std::make_shared<PartFileSink>(dir.path() / "f.part", 0, 1000);
    options = platform::net::getRequest(server.url("/f"));
    options.bodySink = small;
    r = platform::net::HttpClient::perform(options);
    EXPECT_EQ(r.outcome, Response::Outcome::ConnectionError);
    // The sink's own reason must reach the caller through the response.
    EXPECT_EQ(r.error, "the body is longer than the 1000 bytes expected");
    EXPECT_TRUE(small->spoiled());
    // How much was written before the refusal is left open; only the limit must hold.
    EXPECT_LE(fs::file_size(dir.path() / "f.part"), 1000u);
}

TEST(NetBodySink, ASettledRequestIsDoneInTheFrameThatAsks) {
    demo_server::FileServer server;
    server.addGenerated("/f", 200000);
    ASSERT_TRUE(server.start());
    platform::testing::Harness h;
    platform::testing::ScratchFolder dir;
    auto sink = std::make_shared<PartFileSink>(dir.path() / "f.part", 0);
    auto options = platform::net::getRequest(server.url("/f"));
    options.bodySink = sink;
    auto request = platform::net::WebRequest::send(options);
    // No frame has run since send, so settle itself must bring the request to its end.
    request->settle();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->response().ok());
    EXPECT_EQ(request->loadedBytes(), 200000);
    EXPECT_EQ(slurp(dir.path() / "f.part"), generated(0, 200000));
    h.step();  // the queued hand-over finds the request done and changes nothing
    EXPECT_TRUE(request->response().ok());
}
