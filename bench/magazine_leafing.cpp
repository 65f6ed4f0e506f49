// Leafing through 100 spreads of 4096 x 2048 pixels with the magazine's cache (the current
// spread and two neighbours on each side), every frame drawn: an engine frame with the shown
// spread on a sprite, drawn by the offscreen display at 1280 x 720 with the software renderer,
// so that a spread's first draw (its texture made and filled) falls in the frame that shows it,
// as on screen. At one page turn per frame and at one every 10 frames, with the neighbours
// decoded on the image loader's worker against the same leafing with every decode on the frame
// thread (the baseline), measured in the same run. Each side runs in a child process of its own,
// so that its peak resident memory is its own. Reported: the slowest frame, the frames over
// 16.7 ms counted from the first turn, the turns whose spread was not ready yet (shown as soon
// as it was), the most spread images alive at once, and the peak memory.
//
// The spreads are generated here: five distinct pictures, each copied to 20 names, so that every
// spread is decoded from its own file.
//
//   build/magazine_leafing [SPREADS]
//   build/magazine_leafing --rows [--reps=N]   scripts/bench's row: 12 spreads, a turn every 10
//                                              frames on the worker, N runs (3)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 4096, kHeight = 2048, kNeighbours = 2;
constexpr double kBudget = 1.0 / 60;

struct Result {
    double slowest = 0;
    int overBudget = 0;
    int frames = 0;
    int notReady = 0;
    std::size_t peakImages = 0;
    long peakRssKb = 0;
};

std::string name(int i) { return "spread" + std::to_string(i); }

// Leafs forward through every spread, then back, turning every `framesPerTurn` frames.
Result leaf(const fs::path& dir, int spreads, int framesPerTurn, bool onWorker) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    engine.addSystem(std::make_shared<platform::OffscreenDisplay>(1280, 720));
    auto& camera = platform::SceneObject::create("camera").addComponent<platform::Camera>();
    camera.orthographicSize = 1;  // the screen is two units high
    camera.transform().setPosition({0, 0, -10});
    auto& page = platform::SceneObject::create("spread").addComponent<platform::SpriteRenderer>();
    engine.runFrame();

    platform::ImageLoader loader;
    Result r;
    std::vector<int> order;
    for (int i = 0; i < spreads; ++i) order.push_back(i);
    for (int i = spreads - 2; i >= 0; --i) order.push_back(i);
    std::shared_ptr<const platform::Sprite> shown;
    int current = -1;
    auto frameStart = std::chrono::steady_clock::now();
    for (std::size_t turn = 0; turn < order.size(); ++turn) {
        for (int f = 0; f < framesPerTurn; ++f) {
            frameStart = std::chrono::steady_clock::now();
            if (f == 0) {
                current = order[turn];
                shown.reset();
                // The cache's policy: unload what leaves the kept set, then load the kept set.
                for (int i = 0; i < spreads; ++i)
                    if (std::abs(i - current) > kNeighbours) loader.unload(name(i));
                for (int k = 0; k <= kNeighbours; ++k)
                    for (int i : {current + k, current - k}) {
                        if (i < 0 || i >= spreads || (k == 0 && i != current)) continue;
                        if (onWorker)
                            loader.request(name(i), dir / (name(i) + ".png"), i == current);
                        else
                            loader.loadNow(name(i), dir / (name(i) + ".png"));
                    }
                if (!loader.get(name(current))) ++r.notReady;
            }
            loader.poll();
            if (!shown) {
                shown = loader.get(name(current));
                page.sprite = shown;
                // The spread fills the screen's width.
                if (shown) page.transform().setLocalScale(platform::Vec3{1, 1, 1} * (2 * 16.0f / 9.0f / shown->size().x));
            }
            engine.runFrame();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            r.slowest = std::max(r.slowest, seconds);
            if (seconds > kBudget) ++r.overBudget;
            ++r.frames;
            // The rest of the frame: the display's pace.
            const auto pace = frameStart + std::chrono::microseconds(16667);
            while (std::chrono::steady_clock::now() < pace) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    shown.reset();
    page.sprite.reset();
    r.peakImages = loader.peakLiveImages();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    r.peakRssKb = usage.ru_maxrss;
    return r;
}

// Runs one side in a child process and reads its result back through a pipe.
Result inChild(const fs::path& dir, int spreads, int framesPerTurn, bool onWorker) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Result r = leaf(dir, spreads, framesPerTurn, onWorker);
        (void)!write(fds[1], &r, sizeof r);
        _exit(0);
    }
    close(fds[1]);
    Result r;
    if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return r;
}

// scripts/bench's row: the frames over budget of each run, and the slowest frame's min / median.
void printRows(const fs::path& dir, int spreads, int reps) {
    std::vector<double> slowest;
    std::vector<int> over;
    int frames = 0;
    for (int i = 0; i < reps; ++i) {
        std::fprintf(stderr, "leafing: run %d of %d\n", i + 1, reps);
        Result r = inChild(dir, spreads, 10, true);
        slowest.push_back(r.slowest * 1e3);
        over.push_back(r.overBudget);
        frames = r.frames;
    }
    std::vector<double> sorted = slowest;
    std::sort(sorted.begin(), sorted.end());
    std::string counts;
    for (int o : over) counts += (counts.empty() ? "" : ", ") + std::to_string(o);
    const bool met = std::all_of(over.begin(), over.end(), [](int o) { return o == 0; });
    std::printf("| leafing %d spreads of 4096×2048, drawn, a turn every 10 frames (slowest frame; frames over of %d, each run) / the "
                "16.7 ms budget | %.1f ms / %.1f ms; %s over | 16.7 ms | %.2f× | 0 frames over | %s |\n",
                spreads, frames, sorted.front(), sorted[sorted.size() / 2], counts.c_str(), sorted.front() / (kBudget * 1e3),
                met ? "yes" : "**no**");
}

}  // namespace

int main(int argc, char** argv) {
    bool rows = false;
    int reps = 3, spreads = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rows") {
            rows = true;
            spreads = 12;
        } else if (a.rfind("--reps=", 0) == 0) {
            reps = std::max(1, std::atoi(a.c_str() + 7));
        } else {
            spreads = std::max(6, std::atoi(a.c_str()));
        }
    }
    const fs::path dir = fs::temp_directory_path() / ("magazine_leafing_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::fprintf(stderr, "generating %d spreads of %dx%d in %s ...\n", spreads, kWidth, kHeight, dir.c_str());
    for (int v = 0; v < 5; ++v) {
        platform::Image image(kWidth, kHeight);
        auto& px = image.pixels();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                px[static_cast<std::size_t>(y) * kWidth + x] = {static_cast<std::uint8_t>((x * (v + 1)) >> 4), static_cast<std::uint8_t>(y >> 3),
                                                                static_cast<std::uint8_t>((x ^ y) * (v + 3)), 255};
        image.savePng(dir / (name(v) + ".png"));
    }
    for (int i = 5; i < spreads; ++i) fs::copy_file(dir / (name(i % 5) + ".png"), dir / (name(i) + ".png"));
    if (rows) {
        printRows(dir, spreads, reps);
        fs::remove_all(dir);
        return 0;
    }

    std::printf("| leafing %d spreads of %dx%d | slowest frame | frames over 16.7 ms | turns not ready at once | spread images alive at most | peak RSS |\n",
                spreads, kWidth, kHeight);
    std::printf("|---|---|---|---|---|---|\n");
    for (int framesPerTurn : {1, 10}) {
        for (bool worker : {true, false}) {
            Result r = inChild(dir, spreads, framesPerTurn, worker);
            std::printf("| a turn every %d frame%s, %s | %.1f ms | %d of %d | %d | %zu | %.0f MB |\n", framesPerTurn, framesPerTurn > 1 ? "s" : "",
                        worker ? "decoded on the worker" : "decoded on the frame thread (baseline)", r.slowest * 1e3, r.overBudget,
                        r.frames, r.notReady, r.peakImages, static_cast<double>(r.peakRssKb) / 1024);
            std::fflush(stdout);
        }
    }
    fs::remove_all(dir);
    return 0;
}
