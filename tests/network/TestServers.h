#pragma once
// Local servers for the network tests: HTTP and HTTPS on 127.0.0.1, with certificates made at
// run time by the openssl command line (a test CA, a good server certificate for localhost and
// 127.0.0.1, an expired one, one for another host name and a self-signed one).

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/Harness.h"

namespace nettest {

struct Certificates {
    std::filesystem::path dir;
    std::filesystem::path ca;  // the test CA's certificate
    // Certificate and key files of the server kinds.
    struct Pair {
        std::filesystem::path cert, key;
    };
    Pair good, expired, wrongHost, selfSigned;

    // Made once per test program, removed at its end.
    static const Certificates& get();
};

enum class ServerKind { Plain, Good, Expired, WrongHost, SelfSigned };

// A server on 127.0.0.1 with a free port, serving:
//   GET  /hello        "hello world"
//   POST /echo         the body, "Content-Type: ..." before it
//   GET  /missing      404 with the body "no such page"
//   GET  /empty        204
//   GET  /stall        headers never come (until the server stops)
//   GET  /cut          announces 1000 bytes, sends 100, closes the connection
//   GET  /trickle      "xxxxxx", one byte every 50 ms
//   GET  /text?body=X  X
// plus any route a test adds with on() before start().
class TestServer {
public:
    explicit TestServer(ServerKind kind = ServerKind::Good);
    ~TestServer();

    void on(const std::string& path, httplib::Server::Handler handler);
    void onPost(const std::string& path, httplib::Server::Handler handler);
    void start();
    void stop();

    int port() const { return port_; }
    // "https://127.0.0.1:PORT" (or http for a plain server) + path.
    std::string url(const std::string& path) const;
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::atomic<int>& hits() { return hits_; }

private:
    ServerKind kind_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> hits_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort();

// Steps the harness, letting real time pass between frames, until the condition holds or
// `seconds` of wall time have gone; returns the condition.
bool stepUntilReal(platform::testing::Harness& h, const std::function<bool()>& condition, double seconds = 5);

}  // namespace nettest
