// 1,000 small GETs through HTTPLoader (the frame loop's web requests on the engine's network
// thread, each loader reporting 0.5 s of game time after its end) against the same 1,000 GETs
// through the curl command line's --parallel, both on one local HTTP server in the same run and
// with the same number of connections to it. The ratio is what the loader, the frame loop and
// the main-thread hand-over cost above libcurl's own transfer engine.

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Ratios.h"
#include "network/HTTPLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "startup/StandaloneRoutineHost.h"

extern char** environ;

namespace {

constexpr int kRequests = 1000;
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

void CurlParallelGets(benchmark::State& state) {
    auto list = std::filesystem::temp_directory_path() / ("bench-curl-" + std::to_string(getpid()) + ".conf");
    {
        std::ofstream out(list);
        for (int i = 0; i < kRequests; ++i)
            out << "url = \"" << server().url(i) << "\"\noutput = \"/dev/null\"\n";
    }
    std::string connections = std::to_string(kConnections), file = list.string();
    std::vector<const char*> argv = {"curl",       "--silent",       "--no-progress-meter", "--fail",
                                     "--parallel", "--parallel-max", connections.c_str(),   "--config",
                                     file.c_str(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) !=
            0) {
            state.SkipWithError("the curl command line cannot be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("curl failed");
    }
    std::filesystem::remove(list);
}

}  // namespace

BENCHMARK(HTTPLoaderGets)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(CurlParallelGets)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"1,000 small GETs: HTTPLoader / curl --parallel", "HTTPLoaderGets/iterations:1/real_time",
          "CurlParallelGets/iterations:1/real_time", 3.0}});
}
