// The online logger against a local HTTPS server: the switch, the batches (decrypted and
// verified with the openssl command line), the identifier, and the switches that keep it quiet.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "TestServers.h"
#include "network/NetworkConfig.h"
#include "network/OnlineLogger.h"
#include "platform/core/Engine.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hmac.h"
#include "platform/net/NetSettings.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"
#include "support/CommandRunner.h"

using Level = OnlineLogger::LogLevel;
using platform::storage::PreferenceStore;

namespace {

// The Base64 constants go to the logger through loggingConfig and to openssl through hexOf, so
// both sides of the round trip work from the same text. Change one here and the expected values
// follow.
const char* const kKey = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA=";
const char* const kIV = "ABEiM0RVZneImaq7zN3u/w==";
const char* const kSecret =
    "c2VjcmV0LXNpZ25pbmcta2V5LWZvci10aGUtbG9nLWJhdGNoZXMtb2YtdGhlLWxvY2FsLXRlc3Qtc2VydmVy";

// The openssl options -K, -iv and hexkey: take bytes as hex digits, while the configuration holds
// Base64.
std::string hexOf(const char* base64) {
    return platform::crypto::hexLower(platform::crypto::base64Decode(base64));
}

// Undoes percent-escaping: in "%2B" the digits are read in base 16 as 43, which is '+'. A '%' with
// fewer than two characters behind it is copied as it stands, and so is a plain '+', which matters
// for Base64 text.
std::string uriUnescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own increment then steps over the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Plays both hosts the logger talks to: the switch resource and the address the batches are posted
// to. The handlers run on the server's threads while the test polls from its own, hence the mutex.
class LoggingServer {
public:
    LoggingServer() {
        server.on("/uploads/LOGGER", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            if (switchStatus != 200) res.status = switchStatus;
            res.set_content(switchBody, "text/plain");
        });
        server.onPost("/Logging/WriteLog", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Recorded before the status is chosen, so batchCount also counts batches that are
            // answered with 500.
            batches.push_back({req.get_header_value("Content-Type"), req.body});
            if (failBatches) res.status = 500;
        });
        server.start();
    }
    std::size_t batchCount() {
        std::lock_guard lock(mutex);
        return batches.size();
    }
    std::mutex mutex;
    // The blank and the line end around the 1 are deliberate: the logger has to accept such a body
    // as "on".
    std::string switchBody = " 1\n";
    int switchStatus = 200;
    bool failBatches = false;
    std::vector<std::pair<std::string, std::string>> batches;
    // Declared last so that it is destroyed first: its destructor joins the server thread before
    // the mutex and the batches used by the handlers go away.
    nettest::TestServer server;
};

// A logging setup against `host` with the test keys.
NetworkConfig loggingConfig(const std::string& host) {
    NetworkConfig c;
    // One server answers for both hosts, so its hit count covers the switch request as well as the
    // batches.
    c.publisherSiteHost = c.loggingApiHost = host;
    c.loggingKey = kKey;
    c.loggingIV = kIV;
    c.loggingSignatureSecret = kSecret;
    return c;
}

class OnlineLoggerTest : public ::testing::Test {
protected:
    OnlineLoggerTest() {
        platform::net::NetSettings::current().extraAuthorityFile = nettest::Certificates::get().ca;
        NetworkConfig::use(loggingConfig(logging.server.host()));
    }
    // Inits the logger and waits for its switch decision.
    void init() {
        // Each way the decision can end leaves one of these three log lines, so the wait also
        // finishes when logging stays off. A failed ASSERT leaves only this helper, not the
        // calling test, which is why tests that need the logger on assert CanSend themselves.
        OnlineLogger::Init();
        ASSERT_TRUE(nettest::stepUntilReal(h, [&] {
            return h.log().contains("Start online logging") ||
                   h.log().contains("Online logging is disabled") ||
                   h.log().contains("Remote logging is off");
        }));
    }
    // Steps about `seconds` of game time with real time passing too.
    void run(double seconds) {
        // The end is set on the engine's clock, but stepUntilReal sleeps a little after each frame
        // so that the server can answer meanwhile. The last argument caps the wait at 10 real
        // seconds; the result is not checked.
        double end = h.engine().time().time() + seconds;
        nettest::stepUntilReal(
            h, [&] { return h.engine().time().time() >= end; }, 10);
    }

    // The server comes before the harness: it is listening before the engine starts, and the
    // engine is torn down while the server can still answer.
    LoggingServer logging;
    platform::testing::Harness h;
};

}  // namespace

// Logging goes on only for a body that is "1" apart from surrounding white space, delivered with
// status 200. The same "1" with status 404 leaves it off, and so does "true".
TEST(OnlineLoggerSwitch, TheSwitchResourceDecides) {
    struct Case {
        const char* body;
        int status;
        bool on;
    };
    const Case cases[] = {
        {" 1\n", 200, true}, {"1", 200, true}, {"0", 200, false}, {"true", 200, false}, {"1", 404, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("body '") + c.body + "' status " + std::to_string(c.status));
        // Each case gets its own server and harness, since the wait below searches the log and
        // would be satisfied at once by a line left from the case before.
        LoggingServer server;
        server.switchBody = c.body;
        server.switchStatus = c.status;
        platform::testing::Harness run;
        platform::net::NetSettings::current().extraAuthorityFile = nettest::Certificates::get().ca;
        NetworkConfig::use(loggingConfig(server.server.host()));
        OnlineLogger::Init();
        ASSERT_TRUE(nettest::stepUntilReal(run, [&] {
            return run.log().contains("Start online logging") ||
                   run.log().contains("Online logging is disabled");
        }));
        EXPECT_EQ(OnlineLogger::Instance()->CanSend(), c.on);
        EXPECT_EQ(run.log().contains("Start online logging"), c.on);
        EXPECT_EQ(run.log().contains("Online logging is disabled"), !c.on);
    }
}

// Follows three records from the log call to the server and back to plain JSON. A batch body is
// the percent-escaped Base64 of the AES-256-CBC ciphertext, a semicolon, and an HMAC-SHA256 in
// hex. Decryption and signature are checked with openssl, so an error shared by the logger's own
// encoder and decoder could not hide.
TEST_F(OnlineLoggerTest, BatchesDecryptAndVerifyWithTheCommandLine) {
    init();
    ASSERT_TRUE(OnlineLogger::Instance()->CanSend());
    // Nothing queued: no request.
    run(2.5);
    EXPECT_EQ(logging.batchCount(), 0u);

    // No frame is stepped between this reading and the log call, because the record's timestamp is
    // later compared with it for equality.
    const std::int64_t utcAtLog = h.engine().time().utcSeconds();
    OnlineLogger::Log("first ț \"quoted\"", {"A", "B"}, Level::WARNING, "trace");
    // Joined at once, which fixes the order of the records: the worker's is the second and the
    // exception's the third, as the indexes below expect.
    std::thread([] { OnlineLogger::Log("from a worker", {}, Level::NOTICE, ""); }).join();
    OnlineLogger::LogException(std::runtime_error("broken"), &OnlineLogger::FILE_TAG(), Level::CRITICAL);
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "first ț"));
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Info, "from a worker"));
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Error, "broken"));
    // The further 2.5 seconds after this wait give a second batch time to arrive, should the
    // records have been split.
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return logging.batchCount() == 1; }));
    run(2.5);
    ASSERT_EQ(logging.batchCount(), 1u);  // one batch for the three records

    auto [contentType, body] = logging.batches[0];
    EXPECT_EQ(contentType, "text/plain");
    // Neither the escaped text nor the hex signature contains a semicolon, so the last one is the
    // separator.
    auto semicolon = body.rfind(';');
    ASSERT_NE(semicolon, std::string::npos);
    // The signature covers the Base64 text before escaping, so the same unescaped string serves
    // both openssl calls.
    std::string encrypted = uriUnescape(body.substr(0, semicolon));
    std::string signature = body.substr(semicolon + 1);
    EXPECT_EQ(body.find_first_of("+/="), std::string::npos);  // escaped

    // The options -a -A make openssl read Base64 from a single line. The line end added here is
    // for that reader only and is not part of the signed text, so the HMAC call below passes the
    // string without it.
    auto plain = platform::testing::runCommand(
        {"openssl", "enc", "-d", "-aes-256-cbc", "-K", hexOf(kKey), "-iv", hexOf(kIV), "-a", "-A"},
        encrypted + "\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    auto mac = platform::testing::runCommand(
        {"openssl", "dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + hexOf(kSecret)}, encrypted);
    ASSERT_EQ(mac.exitCode, 0) << mac.err;
    // openssl prints a label, "= " and the digest. For "HMAC-SHA256(stdin)= ab12" and a line end,
    // the cut after the last blank leaves "ab12" with the line end, which the loop removes.
    std::string expected = mac.out.substr(mac.out.rfind(' ') + 1);
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(signature, expected);
    // SHA-256 gives 32 bytes, two hex digits each.
    EXPECT_EQ(signature.size(), 64u);

    // The ordered variant keeps the keys as they stand in the text, so the comparison below checks
    // their order too; the default json type would sort them.
    auto json = nlohmann::ordered_json::parse(plain.out);
    ASSERT_EQ(json["logs"].size(), 3u);
    const auto& first = json["logs"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : first.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"uuid", "productID", "message", "tags", "level", "stackTrace",
                                              "timestamp", "NOnce"}));
    EXPECT_EQ(first["uuid"], OnlineLogger::Instance()->UUID);
    EXPECT_EQ(first["message"], "first ț \"quoted\"");
    EXPECT_EQ(first["tags"], nlohmann::ordered_json::array({"A", "B"}));
    // Levels travel as numbers in syslog's order: WARNING is 4 here and CRITICAL is 2 in the third
    // record.
    EXPECT_EQ(first["level"], 4);
    EXPECT_EQ(first["stackTrace"], "trace");
    EXPECT_EQ(first["timestamp"].get<std::int64_t>(), utcAtLog);
    // Equality with the engine's clock would also hold if both counted from the start of the run;
    // the lower bound rules that out.
    EXPECT_GE(first["timestamp"].get<std::int64_t>(), 1'780'000'000);
    EXPECT_TRUE(first["NOnce"].is_string());
    EXPECT_EQ(json["logs"][1]["message"], "from a worker");
    // The tag comes from FILE_TAG, which was passed by address with the exception.
    EXPECT_EQ(json["logs"][2]["tags"], nlohmann::ordered_json::array({"SAVE_FILE"}));
    EXPECT_EQ(json["logs"][2]["level"], 2);
}

TEST_F(OnlineLoggerTest, AFailedBatchIsDropped) {
    init();
    logging.failBatches = true;
    OnlineLogger::Log("lost", {}, Level::INFO, "");
    // The handler stores the batch and picks its status under one lock. Once the count is visible
    // here the 500 is already settled, so the flag can be cleared without changing the first
    // answer.
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return logging.batchCount() == 1; }));
    logging.failBatches = false;
    // As long as "lost" and at the same level, so the two batches should be nearly equal in size.
    // A batch that carried both records would exceed the margin of 20 characters.
    OnlineLogger::Log("kept", {}, Level::INFO, "");
    ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return logging.batchCount() == 2; }));
    EXPECT_TRUE(OnlineLogger::Instance()->Unsent().empty());
    // The second batch is as long as one record: the failed one was not queued again.
    EXPECT_LT(logging.batches[1].second.size(), logging.batches[0].second.size() + 20);
}

TEST_F(OnlineLoggerTest, WhatWaitsToBeSentIsBoundedAndTheRestDropped) {
    init();
    ASSERT_TRUE(OnlineLogger::Instance()->CanSend());
    // No frame is stepped inside the loop, so the queue fills without being emptied and the last
    // three calls find it full. The calls themselves must still return normally.
    for (std::size_t i = 0; i < OnlineLogger::kMaxUnsent + 3; ++i) OnlineLogger::Log("burst", {}, Level::DEBUG, "");
    EXPECT_EQ(OnlineLogger::Instance()->Unsent().size(), OnlineLogger::kMaxUnsent);
}

TEST_F(OnlineLoggerTest, InitOnceAndTheIdentifierIsStored) {
    // Has to come before init(): without a logger, Instance returns null and leaves an error in
    // the log.
    EXPECT_EQ(OnlineLogger::Instance(), nullptr);
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Error, "Call Init first!"));
    init();
    auto* logger = OnlineLogger::Instance();
    OnlineLogger::Init();
    EXPECT_EQ(OnlineLogger::Instance(), logger);
    int loggers = 0;
    // The comparison adds 1 for a matching object and 0 otherwise, so a second Init that made
    // another logger object would give 2.
    for (auto* o : h.engine().objects()) loggers += o->name() == "OnlineLogger";
    EXPECT_EQ(loggers, 1);
    EXPECT_EQ(logger->UUID.size(), 36u);
    // The stored form is the product, a comma and the identifier. It is written after a frame has
    // been drawn, and init() has stepped frames by now.
    EXPECT_EQ(PreferenceStore::getString("OnlineLogger"), logger->ProductID + "," + logger->UUID);
}

// The identifier is what follows the last comma, so "a,b,0f8f..." with a comma in its product part
// is still accepted. A missing comma, an empty identifier, one of the wrong length and one of the
// wrong form each lead to a new one.
TEST(OnlineLoggerIdentifier, TheStoredIdentifierIsKeptAndAMalformedOneReplaced) {
    struct Case {
        const char* stored;
        const char* kept;  // null: replaced
    };
    const Case cases[] = {
        {"demo,0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"a,b,0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"no comma here", nullptr},
        {"demo,", nullptr},
        {"demo,0f8fad5b-d9cb-469f-a165-7086772895", nullptr},  // two digits short
        {"demo,not-an-identifier", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::testing::Harness h;
        // Must be in place before Init, which decides whether to keep or replace it.
        PreferenceStore::setString("OnlineLogger", c.stored);
        // No keys: the identifier is still made, no request is sent.
        OnlineLogger::Init();
        auto* logger = OnlineLogger::Instance();
        // A new identifier is used at once and stored once the frame has been drawn.
        EXPECT_EQ(PreferenceStore::getString("OnlineLogger"), c.stored);
        // These frames let the delayed write happen; without them the replaced cases would still
        // show the old text.
        h.step();
        h.step();
        if (c.kept) {
            EXPECT_EQ(logger->UUID, c.kept);
            // A kept identifier leaves the whole stored text alone, including its product part.
            EXPECT_EQ(PreferenceStore::getString("OnlineLogger"), c.stored);
        } else {
            EXPECT_EQ(logger->UUID.size(), 36u);
            EXPECT_EQ(PreferenceStore::getString("OnlineLogger"), logger->ProductID + "," + logger->UUID);
        }
    }
}

TEST(OnlineLoggerSwitch, TheMarkerFileAndBadKeysKeepItOffTheNetwork) {
    struct Case {
        const char* name;
        bool marker;
        std::string key;
    };
    // Dropping four Base64 characters shortens the key by three bytes. The last case has the usual
    // 44 characters of a 32-byte key, so a check of the text's length alone would let it through.
    const Case cases[] = {{"marker file", true, kKey},
                          {"short key", false, std::string(kKey).substr(4)},
                          {"not Base64", false, std::string(43, '*') + "="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingServer server;
        platform::testing::Harness run;
        NetworkConfig config = loggingConfig(server.server.host());
        config.loggingKey = c.key;
        NetworkConfig::use(config);
        // The marker has to exist before Init. The folder is created first because opening a file
        // for writing does not create its parents; an empty file is enough.
        if (c.marker) {
            std::filesystem::create_directories(platform::storage::Folders::appData());
            std::ofstream(platform::storage::Folders::appData() / "VETRA_DISABLE_LOGGING") << "";
        }
        OnlineLogger::Init();
        OnlineLogger::Log("quiet", {}, Level::ERROR, "");
        // Twenty frames with short real pauses give a request that was wrongly sent the chance to
        // reach the server before the hits are read.
        for (int i = 0; i < 20; ++i) {
            run.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Hits are counted ahead of routing, so this rules out the switch request as well as a
        // batch.
        EXPECT_EQ(server.server.hits().load(), 0);
        EXPECT_EQ(OnlineLogger::Instance()->UUID.size(), 36u);
        EXPECT_TRUE(PreferenceStore::hasKey("OnlineLogger"));
        // A key that cannot be used is reported with a warning, whereas the marker file turns
        // logging off without one.
        EXPECT_EQ(run.log().contains(platform::LogLevel::Warning, "Remote logging is off"), !c.marker);
        EXPECT_FALSE(run.log().contains(c.key));  // no key in the log
    }
}

TEST(OnlineLoggerLevels, EachLevelReachesThePlatformLogAtItsOwnWeight) {
    // Without a running logger the lines still go to the platform log; the weight decides how
    // loud: EMERGENCY to ERROR as errors, WARNING as a warning, the rest as information.
    platform::testing::Harness h;
    const std::pair<Level, platform::LogLevel> cases[] = {
        {Level::EMERGENCY, platform::LogLevel::Error}, {Level::CRITICAL, platform::LogLevel::Error},
        {Level::ERROR, platform::LogLevel::Error},     {Level::WARNING, platform::LogLevel::Warning},
        {Level::NOTICE, platform::LogLevel::Info},     {Level::DEBUG, platform::LogLevel::Info}};
    for (auto [level, expected] : cases) {
        // The level's number makes each text unique, so a count of 1 shows that the line was
        // written once and not repeated at another weight.
        const std::string text = "line at " + std::to_string(static_cast<int>(level));
        OnlineLogger::Log(text, {}, level, "");
        EXPECT_TRUE(h.log().contains(expected, text)) << text;
        EXPECT_EQ(h.log().count(text), 1u) << text;
    }
}
