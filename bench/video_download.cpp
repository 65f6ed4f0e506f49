// One large video through the video downloader (a headless engine with the "VideoDownloader"
// component, frames paced at 1 ms, the file streamed to "<name>.part", fsync'ed and renamed)
// against the curl command line fetching the same file from the same local server in the same
// run. Each client runs in a child process of its own, so its peak resident memory is its own;
// the server (in this process) generates the file's bytes as it sends them, so nothing is stored
// but the two downloads.
//
//   video_download [--sizes BYTES,BYTES...] [--reps N] [--dir DIR]
//
// Prints, per size: the best time of each client, the throughput ratio (curl's time over the
// downloader's: 1 means as fast as curl; also against curl followed by an fsync of its file, which
// the downloader does and curl does not), and the peak resident memory of each.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tools/FileServer.h"
#include "HeadlessEngine.h"
#include "network/NetworkConfig.h"
#include "persistence/Crypto.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/net/NetSettings.h"
#include "platform/storage/Folders.h"
#include "startup/ProductConfig.h"
#include "video/GenericDownloadList.h"
#include "video/VideoDownloader.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct ChildRun {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

// Runs argv as a child and waits for it; its time and peak resident memory.
ChildRun runChild(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ChildRun r;
    const double start = now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return r;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    r.seconds = now() - start;
    r.peakKiB = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

void fsyncFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The child: downloads base + "big.mp4" into dir with the downloader; 0 when it is in place.
int downloaderChild(const std::string& base, const fs::path& dir) {
    platform::EngineOptions options;
    options.folders = platform::storage::Folders::under(dir);
    auto engine = makeHeadlessEngine(options);
    VetraUtils::Data::Crypto::setSaveFileKey("bEnchKey");
    platform::net::NetSettings::current().settleInFrame = false;  // frames run beside the transfer
    auto& settings = VetraUtils::Data::SaveDataManager::getInstance();
    VetraUtils::Data::SettingsFactory::setSettingsReference(&settings);
    settings.setOfflineVideoStorage(true);
    auto& config = platform::SceneObject::create("CONFIG_DEBUG").addComponent<ProductConfig>();
    config.DOWNLOAD_URL_BASE = base;
    auto& object = platform::SceneObject::create("Downloader");
    auto& list = object.addComponent<GenericDownloadList>();
    auto& downloader = object.addComponent<VideoDownloader>();
    downloader.list = platform::Ref<IDownloadList>(&list);
    while (VideoDownloader::VideoState.get() == VideoDownloader::State::CEHCK_NOT_RUN) {
        engine->runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return VideoDownloader::VideoState.get() == VideoDownloader::State::FILES_VERIFIED ? 0 : 1;
}

std::string mib(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--child") return downloaderChild(args[1], args[2]);

    std::vector<std::uint64_t> sizes = {256ull << 20, 1024ull << 20};
    int reps = 3;
    fs::path dir = fs::temp_directory_path() / ("video-download-bench-" + std::to_string(::getpid()));
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--sizes") {
            sizes.clear();
            std::stringstream list(args[i + 1]);
            for (std::string s; std::getline(list, s, ',');) sizes.push_back(std::stoull(s));
        } else if (args[i] == "--reps") {
            reps = std::stoi(args[i + 1]);
        } else if (args[i] == "--dir") {
            dir = args[i + 1];
        }
    }

    demo_server::FileServer server;
    if (!server.start()) {
        std::cerr << "video_download: no server\n";
        return 1;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::printf(
        "| file | downloader | curl | ratio (curl / downloader) | curl + fsync | ratio | peak RSS downloader "
        "| peak RSS curl |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (std::uint64_t size : sizes) {
        server.addGenerated("/big/big.mp4", size);
        server.addList("/big/");
        ChildRun best{1e9, 0, 0}, bestCurl{1e9, 0, 0};
        double bestCurlSync = 1e9;
        long peak = 0, peakCurl = 0;
        for (int rep = 0; rep < reps; ++rep) {
            fs::remove_all(dir);
            fs::create_directories(dir / "ours");
            fs::create_directories(dir / "curl");
            ChildRun ours = runChild({self, "--child", server.url("/big/"), (dir / "ours").string()});
            if (ours.status != 0 || fs::file_size(dir / "ours/big.mp4") != size) {
                std::cerr << "video_download: the downloader failed (" << ours.status << ")\n";
                return 1;
            }
            fs::remove_all(dir / "ours");
            ChildRun curl = runChild(
                {"curl", "-s", "-f", "-o", (dir / "curl/big.mp4").string(), server.url("/big/big.mp4")});
            if (curl.status != 0) {
                std::cerr << "video_download: curl failed (" << curl.status << ")\n";
                return 1;
            }
            const double syncStart = now();
            fsyncFile(dir / "curl/big.mp4");
            const double curlSync = curl.seconds + (now() - syncStart);
            if (ours.seconds < best.seconds) best = ours;
            if (curl.seconds < bestCurl.seconds) bestCurl = curl;
            bestCurlSync = std::min(bestCurlSync, curlSync);
            peak = std::max(peak, ours.peakKiB);
            peakCurl = std::max(peakCurl, curl.peakKiB);
        }
        fs::remove_all(dir);
        std::printf("| %s | %.2f s | %.2f s | %.2f | %.2f s | %.2f | %s | %s |\n", mib(double(size)).c_str(),
                    best.seconds, bestCurl.seconds, bestCurl.seconds / best.seconds, bestCurlSync,
                    bestCurlSync / best.seconds, mib(peak * 1024.0).c_str(), mib(peakCurl * 1024.0).c_str());
        std::fflush(stdout);
    }
    return 0;
}
