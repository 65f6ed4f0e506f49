/*
 * Gives the network tests real HTTP and HTTPS servers on the loopback address, with certificates
 * made on the spot by the openssl command line. The certificates are created on first use, shared
 * by all later servers and removed when the process ends. A server gets its certificate and fixed
 * routes on construction, takes further routes before it is started, and has a port, and so a
 * usable url, only after start. Handlers run on the server's threads while the test steps its
 * engine, so stepUntilReal lets real time pass between frames.
 */
#include "TestServers.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/CommandRunner.h"

namespace nettest {

namespace fs = std::filesystem;

namespace {

// Runs the openssl command line with the arguments split at spaces (none holds one).
void run(const std::string& command) {
    std::vector<std::string> argv;
    std::istringstream words(command);
    for (std::string w; words >> w;) argv.push_back(w);
    auto r = platform::testing::runCommand(argv);
    // Throwing with openssl's own message stops the test here, rather than letting a missing
    // certificate show up later as a refused connection.
    if (r.exitCode != 0) throw std::runtime_error("failed: " + command + "\n" + r.err);
}

// Owns the temporary folder with the keys and certificates. The authority is made first because
// issue signs with its key.
struct CertificateFolder {
    Certificates certs;
    CertificateFolder() {
        // mkdtemp replaces the six X in place, so afterwards the string holds the real folder
        // name.
        std::string pattern = (fs::temp_directory_path() / "magazine-certs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        certs.dir = pattern;
        const std::string d = certs.dir.string() + "/";
        // The option -nodes leaves the keys without a passphrase, so the server can load them
        // unattended.
        const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        run("openssl req -x509 " + key + " -keyout " + d + "ca.key -out " + d +
            "ca.pem -days 2 -subj /CN=Magazine-Test-CA");
        certs.ca = d + "ca.pem";
        // Makes a key with a signing request, writes the host names to an extension file, then
        // signs with the test authority. The names go through that file because "x509 -req" does
        // not by default copy extensions from the request.
        auto issue = [&](const std::string& name, const std::string& cn, const std::string& san,
                         const std::string& days) {
            run("openssl req " + key + " -keyout " + d + name + ".key -out " + d + name +
                ".csr -subj /CN=" + cn);
            std::ofstream(d + name + ".ext") << "subjectAltName=" << san << "\n";
            run("openssl x509 -req -in " + d + name + ".csr -CA " + d + "ca.pem -CAkey " + d +
                "ca.key -CAcreateserial -out " + d + name + ".pem -days " + days + " -extfile " + d + name +
                ".ext");
            return Certificates::Pair{d + name + ".pem", d + name + ".key"};
        };
        certs.good = issue("good", "localhost", "DNS:localhost,IP:127.0.0.1", "2");
        // A lifetime of -1 days puts the end before the present. Names and authority match the
        // good certificate, so expiry is the one reason to refuse it.
        certs.expired = issue("expired", "localhost", "DNS:localhost,IP:127.0.0.1", "-1");
        certs.wrongHost = issue("wronghost", "wrong.invalid", "DNS:wrong.invalid", "2");
        // Carries the right names and dates but is signed with its own key, so trusting ca.pem
        // does not help it.
        run("openssl req -x509 " + key + " -keyout " + d + "self.key -out " + d +
            "self.pem -days 2 -subj /CN=localhost "
            "-addext subjectAltName=DNS:localhost,IP:127.0.0.1");
        certs.selfSigned = {d + "self.pem", d + "self.key"};
    }
    ~CertificateFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(certs.dir, ec);
    }
};

}  // namespace

const Certificates& Certificates::get() {
    // Built once, on the first call, even if several threads arrive together. If the constructor
    // throws, the next call tries again.
    static CertificateFolder folder;
    return folder.certs;
}

TestServer::TestServer(ServerKind kind) : kind_(kind) {
    if (kind == ServerKind::Plain) {
        server_ = std::make_unique<httplib::Server>();
    } else {
        // Fetched only for the HTTPS kinds, so a Plain server does not need openssl.
        const auto& c = Certificates::get();
        const auto& pair = kind == ServerKind::Good        ? c.good
                           : kind == ServerKind::Expired   ? c.expired
                           : kind == ServerKind::WrongHost ? c.wrongHost
                                                           : c.selfSigned;
        server_ = std::make_unique<httplib::SSLServer>(pair.cert.c_str(), pair.key.c_str());
    }
    if (!server_->is_valid()) throw std::runtime_error("the test server cannot start");
    // One request per connection: stopping a server then never waits for an idle client.
    server_->set_keep_alive_max_count(1);
    // Runs ahead of the routes, so requests for unknown paths count too, while a connection that
    // fails in the TLS handshake does not. Unhandled passes the request on to its route.
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++hits_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello world", "text/plain");
    });
    server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("Content-Type: " + req.get_header_value("Content-Type") + "\n" + req.body,
                        "text/plain");
    });
    server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server_->Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Silent for up to 500 × 10 ms = 5 s, longer than the time-outs the tests set. Watching
    // stopping_ lets it return early, so stop() need not sit out the rest.
    server_->Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !stopping_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    server_->Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Announces 1000 bytes but delivers 100: the first call, at offset 0, writes them and the
        // second, at offset 100, gives up. The client is left with a partial body.
        res.set_content_provider(1000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;  // closes the connection mid-body
                                     std::string part(100, 'x');
                                     sink.write(part.data(), part.size());
                                     return true;
                                 });
    });
    server_->Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
        // Six single bytes, 50 ms apart, take about 300 ms. That is longer in total than a 200 ms
        // no-byte time-out, yet each gap is shorter.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 6) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sink.write("x", 1);
            return true;
        });
    });
    server_->Get("/text", [](const httplib::Request& req, httplib::Response& res) {
        // Echoes the query, so "/text?body=n3" answers "n3" and a test can tell which answer
        // belongs to which request.
        res.set_content(req.get_param_value("body"), "text/plain");
    });
}

TestServer::~TestServer() { stop(); }

// Add routes before start(): the server's threads read the route table without a lock.
void TestServer::on(const std::string& path, httplib::Server::Handler handler) {
    server_->Get(path, std::move(handler));
}
void TestServer::onPost(const std::string& path, httplib::Server::Handler handler) {
    server_->Post(path, std::move(handler));
}

void TestServer::start() {
    // Binding happens on the caller's thread, so the port the system picked is known when start
    // returns. The loop at the end waits until the server is really running, so a request or a
    // stop may follow at once.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestServer::stop() {
    // Set before the join so that a waiting "/stall" handler returns. The joinable check makes a
    // second call, or one on a server that was not started, do nothing more.
    stopping_ = true;
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TestServer::url(const std::string& path) const {
    return std::string(kind_ == ServerKind::Plain ? "http" : "https") +
           "://127.0.0.1:" + std::to_string(port_) + path;
}

// Binding to port 0 makes the system choose a free port, which getsockname reads back. The socket
// does not listen and is closed, so a connection to that port is refused.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// Steps frames until the condition holds, or returns false once the limit in real seconds has
// passed. The condition is tested first, so one that already holds costs no frame. The sleep gives
// server and network threads time that simulated frames alone would not.
bool stepUntilReal(platform::testing::Harness& h, const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace nettest
