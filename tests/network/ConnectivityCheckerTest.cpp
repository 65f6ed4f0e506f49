// The connectivity checker against local servers: the outcomes of the six probes, the
// deadline, the switches, and runs that meet a scene change or the end of the engine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TestServers.h"
#include "network/ConnectivityChecker.h"
#include "network/NetworkConfig.h"
#include "network/PingConectivityTester.h"
#include "platform/core/SceneObject.h"
#include "platform/device/CommandLine.h"
#include "platform/net/NetSettings.h"
#include "platform/storage/Folders.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "startup/StandaloneRoutineHost.h"

using nettest::ServerKind;
using nettest::TestServer;

namespace {

// How a probe's server behaves: it answers, refuses the connection, answers 404, or holds the
// request open.
enum class Probe { Up, Down, NotFound, Stall };
// Probes 1, 4, 5, 6 speak plain HTTP, 2 and 3 HTTPS.
constexpr bool kHttps[6] = {false, true, true, false, false, false};
// Indexed like kHttps: entry 0 belongs to probe 1, the one sent to the version server, and entries
// 1 to 5 to the other hosts.
const char* const kPaths[6] = {"/VERSIONS/CHECKER", "/generate_204", "/hotspot-detect.html",
                               "/cdn-cgi/trace",    "/ncsi.txt",     "/"};

// One server for each pairing of scheme and behaviour, plus a closed port for Down. Each of the Up
// and Stall servers knows all the paths of its scheme, so any mix of outcomes is only a choice of
// host names.
class Servers {
public:
    Servers()
        : plainUp(ServerKind::Plain),
          httpsUp(ServerKind::Good),
          plainStall(ServerKind::Plain),
          httpsStall(ServerKind::Good),
          plain404(ServerKind::Plain),
          https404(ServerKind::Good) {
        auto ok = [](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/generate_204")
                res.status = 204;
            else
                res.set_content("ok", "text/plain");
        };
        // Holds a request for up to 300 naps of 10 ms, about 3 s, then answers after all. It
        // checks `stopping` between naps, so shutdown waits for one nap at most.
        auto stall = [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        };
        // Handlers are registered before any server starts. The two 404 servers get none, and a
        // path without a handler is answered with 404.
        for (int i = 0; i < 6; ++i) {
            (kHttps[i] ? httpsUp : plainUp).on(kPaths[i], ok);
            (kHttps[i] ? httpsStall : plainStall).on(kPaths[i], stall);
        }
        for (auto* s : {&plainUp, &httpsUp, &plainStall, &httpsStall, &plain404, &https404}) s->start();
        down = "127.0.0.1:" + std::to_string(nettest::closedPort());
    }
    // Runs before the members are destroyed, so stalled handlers are already on their way out when
    // their servers shut down.
    ~Servers() { stopping = true; }

    std::string host(int probe, Probe p) const {
        bool https = kHttps[probe];
        switch (p) {
            case Probe::Up:
                return (https ? httpsUp : plainUp).host();
            case Probe::Stall:
                return (https ? httpsStall : plainStall).host();
            case Probe::NotFound:
                return (https ? https404 : plain404).host();
            case Probe::Down:
                return down;
        }
        return down;
    }
    // The first probe's host goes into its own field and the other five are appended in probe
    // order, which keeps them in step with kPaths and kHttps.
    NetworkConfig config(const std::array<Probe, 6>& probes, double deadline = 15) const {
        NetworkConfig c;
        c.versionServerHost = host(0, probes[0]);
        for (int i = 1; i < 6; ++i) c.connectivityProbeHosts.push_back(host(i, probes[i]));
        c.connectivityDeadlineSeconds = deadline;
        return c;
    }

    // Declared before the servers, so it is destroyed after them: their handlers read it until
    // they end.
    std::atomic<bool> stopping = false;
    TestServer plainUp, httpsUp, plainStall, httpsStall, plain404, https404;
    std::string down;
};

// Made once per test program.
Servers& sharedServers() {
    // Started on first use and kept until the program exits, so the tests do not each pay for
    // starting six servers.
    static Servers servers;
    return servers;
}

class ConnectivityCheckerTest : public ::testing::Test {
protected:
    // The body runs once the harness member exists. The extra authority lets the HTTPS probes
    // accept the test servers' certificates, and the listener records each status change in order.
    ConnectivityCheckerTest() : servers(&sharedServers()) {
        platform::net::NetSettings::current().extraAuthorityFile = nettest::Certificates::get().ca;
        StateChanged().add([this](ConnectivityStatus s) { changes.push_back(s); });
    }
    static platform::Event<ConnectivityStatus>& StateChanged() { return ConnectivityChecker::StateChanged(); }

    // Does one complete check and returns its result. CheckInternet sets CHECKING before it
    // returns, so the wait cannot end on the result of an earlier run. Probes use real sockets,
    // hence the limit of 10 s in real time.
    ConnectivityStatus run(const NetworkConfig& config) {
        NetworkConfig::use(config);
        ConnectivityChecker::CheckInternet();
        EXPECT_TRUE(nettest::stepUntilReal(
            h, [] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }, 10));
        h.step();  // the checker's object goes at the end of the frame
        return ConnectivityChecker::Status();
    }
    // Counts live checker objects by name: 1 while a run is going, 0 once it has been cleaned up.
    int checkers() {
        int n = 0;
        for (auto* o : h.engine().objects())
            if (o->name() == "INTERNET_CHECKER") ++n;
        return n;
    }

    Servers* servers;
    platform::testing::Harness h;
    std::vector<ConnectivityStatus> changes;
};

}  // namespace

TEST_F(ConnectivityCheckerTest, OutcomesOfTheProbes) {
    using P = Probe;
    struct Case {
        const char* name;
        std::array<Probe, 6> probes;
        ConnectivityStatus status;
        const char* line;
    };
    // Two rules are covered. The publisher's probe alone is enough for CONNECTED, even with the
    // other five failing. Without it, at least three of the others must succeed: three give
    // CONNECTED, two do not.
    const Case cases[] = {
        {"all up",
         {P::Up, P::Up, P::Up, P::Up, P::Up, P::Up},
         ConnectivityStatus::CONNECTED,
         "Conectivity checker found authorititive connection"},
        {"only the publisher",
         {P::Up, P::Down, P::NotFound, P::Down, P::NotFound, P::Down},
         ConnectivityStatus::CONNECTED,
         "Conectivity checker found authorititive connection"},
        {"publisher down, three up",
         {P::Down, P::Up, P::Up, P::Up, P::Down, P::Down},
         ConnectivityStatus::CONNECTED,
         "ConnectivityChecker final status: CONNECTED with 3 connected"},
        {"publisher 404, two up",
         {P::NotFound, P::Up, P::Down, P::Down, P::Up, P::NotFound},
         ConnectivityStatus::NOT_CONNECTED,
         "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"},
        {"none up",
         {P::Down, P::Down, P::NotFound, P::NotFound, P::Down, P::Down},
         ConnectivityStatus::NOT_CONNECTED,
         "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share log lines and statuses, so leftovers from the previous case could satisfy
        // the checks of this one.
        h.log().clear();
        changes.clear();
        EXPECT_EQ(run(servers->config(c.probes)), c.status);
        EXPECT_TRUE(h.log().contains(c.line));
        EXPECT_TRUE(
            h.log().contains("ConnectivityChecker complete, status: " + platform::enumName(c.status)));
        EXPECT_EQ(changes, (std::vector<ConnectivityStatus>{ConnectivityStatus::CHECKING, c.status}));
        EXPECT_EQ(checkers(), 0);
        // Every failed probe says why.
        int failed = 0;
        // Adds one for each probe that is not Up. "only the publisher" gives 5, and exactly 5 log
        // lines must match, so a successful probe may not write such a line.
        for (auto p : c.probes) failed += p != Probe::Up;
        EXPECT_EQ(h.log().count(platform::LogLevel::Info, "Connectivity probe"),
                  static_cast<std::size_t>(failed));
    }
}

TEST_F(ConnectivityCheckerTest, TheDeadlineEndsARunOfStalledProbes) {
    using P = Probe;
    auto start = std::chrono::steady_clock::now();
    // Five probes stall for about 3 s against a deadline of 0.4 s. The one that answers is not the
    // publisher's, and one success is below the three needed.
    EXPECT_EQ(run(servers->config({P::Stall, P::Stall, P::Stall, P::Stall, P::Stall, P::Up}, 0.4)),
              ConnectivityStatus::NOT_CONNECTED);
    // Less time than a stalled handler takes to answer, so the run cannot have waited for the
    // servers.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(
        h.log().count(platform::LogLevel::Info, "did not answer within 0.4 s, counted as NOT_CONNECTED"),
        5u);
    EXPECT_TRUE(h.log().contains("ConnectivityChecker final status: NOT_CONNECTED with 1 connected"));
}

TEST_F(ConnectivityCheckerTest, ARunSurvivesASceneChangeAndASecondCallStartsNothing) {
    using P = Probe;
    // The run has to stay open across frames here, through a second call and a scene change.
    platform::net::NetSettings::current().settleInFrame = false;
    // The deadline ends the run (three probes stall); it is long enough that the three that
    // answer do so before it on a loaded machine too, and the wait for the end longer still.
    NetworkConfig::use(servers->config({P::Stall, P::Stall, P::Stall, P::Up, P::Up, P::Up}, 3));
    ConnectivityChecker::CheckInternet();
    h.step();
    // Made while the first run is open. The single checker object, and the single CHECKING in
    // `changes` at the end, show that it began nothing.
    ConnectivityChecker::CheckInternet();
    EXPECT_EQ(checkers(), 1);
    h.loadSceneText("Other", R"({ "objects": [ { "name": "Thing" } ] })");
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    // The same run goes on in the new scene: its object was neither removed with the old scene nor
    // created again.
    EXPECT_EQ(checkers(), 1);
    ASSERT_TRUE(nettest::stepUntilReal(
        h, [] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }, 30));
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CONNECTED);  // three of six
    EXPECT_EQ(changes,
              (std::vector<ConnectivityStatus>{ConnectivityStatus::CHECKING, ConnectivityStatus::CONNECTED}));
    // A later call starts a new run.
    ConnectivityChecker::CheckInternet();
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
}

TEST_F(ConnectivityCheckerTest, ARedirectIsFollowedAndWhereItLeadsDecides) {
    // A captive portal answers every probe with a redirect to its own page. The redirect itself
    // is no proof of a connection: a page that is not there counts against it.
    TestServer plain(ServerKind::Plain), https(ServerKind::Good);
    // Sends each probe path to /login and answers 404 there, so a checker that took the redirect
    // itself for success would wrongly report CONNECTED.
    auto portal = [](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/login") {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        } else {
            res.set_redirect("/login");
        }
    };
    for (int i = 0; i < 6; ++i) (kHttps[i] ? https : plain).on(kPaths[i], portal);
    // The redirect names only a path, so it stays on the server that sent it; both servers need
    // the page.
    plain.on("/login", portal);
    https.on("/login", portal);
    plain.start();
    https.start();
    NetworkConfig c;
    c.versionServerHost = plain.host();
    for (int i = 1; i < 6; ++i) c.connectivityProbeHosts.push_back((kHttps[i] ? https : plain).host());
    EXPECT_EQ(run(c), ConnectivityStatus::NOT_CONNECTED);
    // Six probes with two requests each make at least 12 hits over both servers.
    EXPECT_GE(plain.hits() + https.hits(), 12);  // each probe asked twice: its address, then the page
}

TEST_F(ConnectivityCheckerTest, TheSwitchesGiveSuccessWithoutANetwork) {
    using P = Probe;
    // Every probe fails, so a CONNECTED result below can come only from a switch.
    const auto none = servers->config({P::Down, P::Down, P::Down, P::Down, P::Down, P::Down});
    platform::CommandLine::set({"magazine", "disable_connectivity"});
    EXPECT_EQ(run(none), ConnectivityStatus::CONNECTED);
    EXPECT_TRUE(h.log().contains("Disable connectivitiy verification (Arg)!"));
    EXPECT_TRUE(h.log().contains("ConnectivityChecker is disabled, will give success!"));
    EXPECT_EQ(h.log().count(platform::LogLevel::Info, "Connectivity probe"),
              6u);  // the probes still ran
    // Takes the argument away again; otherwise it would still force success and hide whether the
    // marker files work.
    platform::CommandLine::set({"magazine"});

    for (const char* marker : {"vetra_disable_connectivity", "vetra_disable_connectivity.txt"}) {
        SCOPED_TRACE(marker);
        h.log().clear();
        // The documents folder may not exist yet, and the stream would not create it, so the
        // folder is made first.
        auto file = platform::storage::Folders::documents() / marker;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "";
        EXPECT_EQ(run(none), ConnectivityStatus::CONNECTED);
        EXPECT_TRUE(h.log().contains("Disable connectivitiy verification (File)!"));
        // Each marker has to work alone, and the last run, with no switch left, must fall back to
        // NOT_CONNECTED.
        std::filesystem::remove(file);
    }
    h.log().clear();
    EXPECT_EQ(run(none), ConnectivityStatus::NOT_CONNECTED);
}

TEST(ConnectivityCheckerEnd, TheEngineEndingMidRunDoesNotWaitForTheProbes) {
    using P = Probe;
    // Fetched outside the inner block, so starting the servers is not part of the engine's
    // lifetime.
    auto* servers = &sharedServers();
    auto start = std::chrono::steady_clock::now();
    {
        platform::testing::Harness other;
        platform::net::NetSettings::current().settleInFrame = false;
        platform::net::NetSettings::current().extraAuthorityFile = nettest::Certificates::get().ca;
        // Uses the default deadline of 15 s with handlers that hold for about 3 s. Ending in under
        // 2 s shows that the harness waited for neither when it was destroyed.
        NetworkConfig::use(servers->config({P::Stall, P::Stall, P::Stall, P::Stall, P::Stall, P::Stall}));
        ConnectivityChecker::CheckInternet();
        other.step(3);
        EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(PingProbe, PingsTheLoopbackWhereTheSystemAllowsIt) {
    platform::testing::Harness h;
    // DoTest is a routine, and a routine needs a component to run on; this object exists for that
    // alone.
    auto* host = &platform::SceneObject::create("host").addComponent<StandaloneRoutineHost>();
    // Unprivileged ICMP sockets are open to the groups of net.ipv4.ping_group_range.
    long low = 1, high = 0;
    // If the file cannot be opened, low stays 1 and high 0, a range that holds no group, so the
    // test then expects the ping to be refused.
    std::ifstream("/proc/sys/net/ipv4/ping_group_range") >> low >> high;
    const bool allowed = getgid() >= static_cast<gid_t>(low) && getgid() <= static_cast<gid_t>(high);

    struct Case {
        const char* ip;
        ConnectivityStatus expected;
    };
    // The first expectation follows the machine's setting, so the test is meaningful both where
    // pings are permitted and where they are not. The second is the same everywhere.
    const Case cases[] = {
        {"127.0.0.1", allowed ? ConnectivityStatus::CONNECTED : ConnectivityStatus::NOT_CONNECTED},
        {"localhost", ConnectivityStatus::NOT_CONNECTED}};  // an address, never a name
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip);
        h.log().clear();
        auto probe = std::make_shared<PingConectivityTester>(c.ip);
        int reports = 0;
        probe->TestComplete.add([&](IConnectivityTest&) { ++reports; });
        auto routine = host->startRoutine(probe->DoTest());
        ASSERT_TRUE(nettest::stepUntilReal(h, [&] { return !routine.running(); }));
        // Runs on after the routine has ended: a timeout still pending would fire in these frames
        // and raise the report count to 2.
        h.step(90);  // more than TIMEOUT: no second report
        EXPECT_EQ(probe->Result(), c.expected);
        EXPECT_EQ(reports, 1);
        // Even a successful ping must not settle the check alone, as the publisher's probe does.
        EXPECT_FALSE(probe->IsAuthorititive());
        if (c.expected == ConnectivityStatus::CONNECTED)
            EXPECT_TRUE(h.log().contains("Ping to 127.0.0.1 succeeded"));
        else
            EXPECT_TRUE(h.log().contains(platform::LogLevel::Error, "Ping creation exception: "));
    }
}

TEST(NetworkSettings, TheTrustedAuthorityFileIsTakenOnlyFromInsideTheProductFolder) {
    // The third path begins inside the folder but climbs out: "certs/.." is the folder itself and
    // the next ".." its parent. No certificate file is created, so the decision rests on the path
    // alone.
    const std::pair<std::string, bool> cases[] = {
        {"certs/local-ca.pem", true}, {"../local-ca.pem", false}, {"certs/../../local-ca.pem", false}, {"/tmp/local-ca.pem", false}};
    for (const auto& [file, taken] : cases) {
        SCOPED_TRACE(file);
        platform::testing::ScratchFolder dir;
        // The first raw string ends right after an opening quote and the second begins with the
        // closing one, so `file` lands between them as a JSON string. The file must be written
        // before the harness reads the product.
        std::ofstream(dir.path() / "product.json")
            << R"({"name": "t", "firstScene": "A", "network": {"trustedAuthorityFile": ")" + file + R"("}})";
        platform::testing::Harness h({.product = dir.path()});
        (void)NetworkConfig::current();
        // A refused path leaves the setting empty rather than keeping the bad value, and the
        // warning must appear in exactly those cases.
        EXPECT_EQ(platform::net::NetSettings::current().extraAuthorityFile,
                  taken ? dir.path() / file : std::filesystem::path());
        EXPECT_EQ(h.log().contains(platform::LogLevel::Warning,
                                   "network.trustedAuthorityFile must be a path inside the product folder: " + file),
                  !taken);
    }
}

TEST(NetworkSettings, TimeOutsAreWrittenInSecondsAndHeldInMilliseconds) {
    platform::testing::ScratchFolder dir;
    std::ofstream(dir.path() / "product.json")
        << R"({"name": "t", "firstScene": "A", "network": {"connectTimeoutSeconds": 2.5, "noByteTimeoutSeconds": 4}})";
    platform::testing::Harness h({.product = dir.path()});
    // 2.5 s must become 2500 ms: cutting to whole seconds before the conversion would give 2000.
    // The other value, 4, shows that a JSON integer is accepted too.
    EXPECT_EQ(NetworkConfig::current().connectTimeoutMs, 2500);
    EXPECT_EQ(NetworkConfig::current().noByteTimeoutMs, 4000);
}
