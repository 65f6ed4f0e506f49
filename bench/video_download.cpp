// One large video through the video downloader (a headless engine with the "VideoDownloader"
// component, frames paced at 1 ms, the file streamed to "<name>.part", fsync'ed and renamed)
// against the curl command line fetching the same file from the same local server in the same
// run. Each client runs in a child process of its own; its peak resident memory is read from its
// own address space as it exits (the kernel's high-water mark of a spawned child starts at its
// parent's, so wait4's figure would count this process too). The server (in this process)
// generates the file's bytes as it sends them, so nothing is stored but the two downloads.
//
//   video_download [--sizes BYTES,BYTES...] [--reps N] [--dir DIR] [--rows]
//
// --rows prints scripts/bench's rows instead of this table: per size, the peak memory against
// curl's and the time against curl's.
//
// Prints, per size: the best time of each client, the throughput ratio (curl's time over the
// downloader's: 1 means as fast as curl; also against curl followed by an fsync of its file, which
// the downloader does and curl does not), the peak resident memory of each, and that peak split
// into the process's own pages (target: the downloader at most twice curl's) and its libraries'
// pages (the engine links far more libraries than curl does; shown, not judged). The downloader
// runs with no display, as it draws nothing.

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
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
#include "ChildProcess.h"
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

namespace fs = std::filesystem;

namespace {

using bench::ChildRun;
using bench::Memory;
using bench::runChild;

double now() { return bench::secondsNow(); }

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
    // The downloader draws nothing: no display, and so no display surface in its memory.
    auto engine = makeHeadlessEngine(options, BenchDisplay::None);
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
    bool rows = false;
    fs::path dir = fs::temp_directory_path() / ("video-download-bench-" + std::to_string(::getpid()));
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--rows") {
            rows = true;
            continue;
        }
        if (i + 1 >= args.size()) break;
        if (args[i] == "--sizes") {
            sizes.clear();
            std::stringstream list(args[i + 1]);
            for (std::string s; std::getline(list, s, ',');) sizes.push_back(std::stoull(s));
            ++i;
        } else if (args[i] == "--reps") {
            reps = std::stoi(args[++i]);
        } else if (args[i] == "--dir") {
            dir = args[++i];
        }
    }

    demo_server::FileServer server;
    if (!server.start()) {
        std::cerr << "video_download: no server\n";
        return 1;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (!rows) std::printf(
        "| file | downloader | curl | ratio (curl / downloader) | curl + fsync | ratio "
        "| peak RSS (VmHWM), downloader / curl | own pages | libraries' pages | target (own pages) | met? |\n");
    if (!rows) std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::uint64_t size : sizes) {
        server.addGenerated("/big/big.mp4", size);
        server.addList("/big/");
        ChildRun best{1e9, {}, 0}, bestCurl{1e9, {}, 0};
        double bestCurlSync = 1e9;
        Memory peak, peakCurl;  // the largest of the repetitions, field by field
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
            for (auto [mine, run] : {std::pair{&peak, &ours.memory}, std::pair{&peakCurl, &curl.memory}}) {
                mine->peakKiB = std::max(mine->peakKiB, run->peakKiB);
                mine->residentKiB = std::max(mine->residentKiB, run->residentKiB);
                mine->ownKiB = std::max(mine->ownKiB, run->ownKiB);
                mine->libraryKiB = std::max(mine->libraryKiB, run->libraryKiB);
            }
        }
        fs::remove_all(dir);
        auto ratio = [](long mine, long theirs) { return theirs > 0 ? double(mine) / double(theirs) : 0.0; };
        const double own = ratio(peak.ownKiB, peakCurl.ownKiB);
        const double libraries = ratio(peak.libraryKiB, peakCurl.libraryKiB);
        const double total = ratio(peak.peakKiB, peakCurl.peakKiB);
        auto met = [](double r) { return r > 0 && r <= 2 ? "yes" : "**no**"; };
        auto kib = [&](long k) { return mib(k * 1024.0); };
        // Nothing of a download is buffered, so what is resident at the exit is the peak; the
        // split is of the peak only when that holds.
        auto atPeak = [](const Memory& m) { return m.residentKiB * 20 >= m.peakKiB * 19; };
        const char* split = atPeak(peak) && atPeak(peakCurl) ? "" : " (resident at the exit below the peak)";
        const std::string file = mib(double(size));
        if (rows) {
            std::printf("| download %s, peak memory, own pages (heap, stacks, anonymous maps)%s: the video downloader / curl | %s | %s | %.2f× | ≤ 2× | %s |\n",
                        file.c_str(), split, kib(peak.ownKiB).c_str(), kib(peakCurl.ownKiB).c_str(), own, met(own));
            std::printf("| download %s, peak memory, the libraries' pages (total VmHWM %s / %s, %.2f×): the video downloader / curl | %s | %s | %.2f× | — | — |\n",
                        file.c_str(), kib(peak.peakKiB).c_str(), kib(peakCurl.peakKiB).c_str(), total,
                        kib(peak.libraryKiB).c_str(), kib(peakCurl.libraryKiB).c_str(), libraries);
            std::printf("| download %s, time (best of %d): the video downloader / curl | %.2f s | %.2f s | %.2f× | — | yes |\n",
                        file.c_str(), reps, best.seconds, bestCurl.seconds, best.seconds / bestCurl.seconds);
            std::fflush(stdout);
            continue;
        }
        std::printf("| %s | %.2f s | %.2f s | %.2f | %.2f s | %.2f | %s / %s, %.2f× | %s / %s, %.2f×%s | %s / %s, %.2f× | ≤ 2× | %s |\n",
                    file.c_str(), best.seconds, bestCurl.seconds, bestCurl.seconds / best.seconds, bestCurlSync,
                    bestCurlSync / best.seconds, kib(peak.peakKiB).c_str(), kib(peakCurl.peakKiB).c_str(), total,
                    kib(peak.ownKiB).c_str(), kib(peakCurl.ownKiB).c_str(), own, split,
                    kib(peak.libraryKiB).c_str(), kib(peakCurl.libraryKiB).c_str(), libraries, met(own));
        std::fflush(stdout);
    }
    return 0;
}
