// 1,000 small GETs through HTTPLoader (the frame loop's web requests on the engine's network
// thread, each loader reporting 0.5 s of game time after its end) against the same 1,000 GETs
// through libcurl's multi interface driven directly in this process, both on one local HTTP
// server in the same run and with the same number of connections to it. Both sides keep their
// multi handle, and so their connections, from one repetition to the next. The ratio is what
// the loader, the frame loop and the main-thread hand-over cost above libcurl's own transfer
// engine. Compared by the medians too, so a slow second mode shows.

#include <curl/curl.h>
#include <httplib.h>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Ratios.h"
#include "network/HTTPLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetSettings.h"
#include "startup/StandaloneRoutineHost.h"

namespace {

constexpr int kRequests = 1000;

// The HTTP library listens with a backlog of 5 connections. When more clients connect at once
// than its accepting thread has taken, the kernel drops their first SYN and the client sends it
// again a second later: one repetition of each side took a second more, whichever client it was.
// A socket that listens already takes a new backlog from a second listen(). Throws when no
// socket of this process listens on the port.
void widenListenBacklog(int port) {
    DIR* fds = ::opendir("/proc/self/fd");
    bool found = false;
    while (dirent* entry = fds ? ::readdir(fds) : nullptr) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t flagLength = sizeof listening;
        if (fd <= 2 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port ||
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening)
            continue;
        found = ::listen(fd, SOMAXCONN) == 0;
    }
    if (fds) ::closedir(fds);
    if (!found) throw std::runtime_error("the benchmark's server socket was not found");
}

// libcurl's limit of connections to one host on the engine's network thread.
constexpr int kConnections = 8;

struct Server {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Server() {
        server.Get("/small", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("small answer " + req.get_param_value("n"), "text/plain");
        });
        // Headers and body go out in separate writes: without this, each answer on a kept-alive
        // connection waits for the client's delayed acknowledgement.
        server.set_tcp_nodelay(true);
        // A thread per kept-alive connection, for both clients' connections at once.
        server.set_keep_alive_max_count(100000);
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        port = server.bind_to_any_port("127.0.0.1");
        widenListenBacklog(port);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server.stop();
        thread.join();
    }
    std::string url(int n) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/small?n=" + std::to_string(n);
    }
};

Server& server() {
    static Server s;
    return s;
}

// One engine for every repetition, as one program runs many loaders: its network thread keeps
// its connections to the server between runs, as curl keeps its own within a run.
struct Run {
    platform::Engine engine{[] {
                                platform::EngineConfig config;
                                config.fixedFrameDelta = 0.5;  // the loaders' 0.5 s wait is one frame
                                return config;
                            }(),
                            std::make_shared<platform::FakeClock>()};
    StandaloneRoutineHost& host = platform::SceneObject::create("host").addComponent<StandaloneRoutineHost>();
};

void HTTPLoaderGets(benchmark::State& state) {
    static Run run;
    auto& engine = run.engine;
    auto& host = run.host;
    // Frames run beside the transfers, as in the program: a fixed frame time alone would make
    // each request's frame wait for its answer (the repeatable runs' mode), one request at a time.
    platform::net::NetSettings::current().settleInFrame = false;
    for (auto _ : state) {
        int done = 0, failed = 0;
        std::vector<std::shared_ptr<HTTPLoader>> loaders;
        for (int i = 0; i < kRequests; ++i) {
            auto loader = std::make_shared<HTTPLoader>(server().url(i));
            loader->LoadComplete.add([&](HTTPLoader&, const HTTPLoader::HTTPResult& r) {
                ++done;
                failed += !r.error.empty();
            });
            host.startRoutine(loader->load());
            loaders.push_back(std::move(loader));
        }
        // Frames paced as the headless program paces them.
        while (done < kRequests) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (failed) state.SkipWithError("a request failed");
    }
}

size_t keepBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// What a program on libcurl alone does: every request an easy handle on one multi handle,
// the handle waiting on its own sockets until each transfer has ended.
void CurlMultiGets(benchmark::State& state) {
    static CURLM* multi = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        CURLM* m = curl_multi_init();
        curl_multi_setopt(m, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kConnections));
        return m;
    }();
    for (auto _ : state) {
        std::vector<std::string> bodies(kRequests);
        for (int i = 0; i < kRequests; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, server().url(i).c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &keepBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[static_cast<std::size_t>(i)]);
            curl_multi_add_handle(multi, easy);
        }
        int done = 0, failed = 0, running = 0;
        while (done < kRequests) {
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                long status = 0;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                failed += msg->data.result != CURLE_OK || status != 200;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                ++done;
            }
            if (done < kRequests) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (failed) state.SkipWithError("a request failed");
    }
}

}  // namespace

BENCHMARK(HTTPLoaderGets)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(CurlMultiGets)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    // The two sides' repetitions take turns in a random order, so that both meet the same load of
    // a shared machine (run one after the other, one side's fifteen could fall on a quiet minute).
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    return bench::runWithRatios(
        static_cast<int>(args.size()), args.data(),
        {{"1,000 small GETs, 8 connections: HTTPLoader / libcurl's multi interface",
          "HTTPLoaderGets/iterations:1/real_time", "CurlMultiGets/iterations:1/real_time", 1.2, 0, true}});
}
