// Movie playback, in CPU time: a 10-second 1280x720 movie played untimed (as fast as it decodes)
// through the video screen, every engine frame drawn offscreen at 1280x720, against a minimal
// libmpv program (bench/minimal/mpv_render_sw.cpp, beside this program in the build folder) that
// plays the same file the same way and renders every picture through the software render API
// into a buffer of its own, in the same run. The movie is made at bench time with ffmpeg (30
// frames a second, H.264, AAC).
//
// Both decode with the same library and turn every picture into RGB with its software renderer;
// ours also hands the picture to the frame thread, shows it and draws the screen with its
// controls. The figure is the CPU time of every thread from making the player to its end (the
// minimal program reports its own, without its process start), so a frame loop that spins or a
// copy too many shows even when the machine has cores to spare.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Ratios.h"
#include "HeadlessEngine.h"
#include "app/SystemEngine.h"
#include "interface/MovieConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSettings.h"

namespace fs = std::filesystem;

namespace {

// The movie's pictures a second.
constexpr int kMovieRate = 30;

fs::path sourceDir() {
    const char* dir = std::getenv("MAGAZINE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A product that is the demo with one more movie of its own: the demo's scenes and resources,
// and a streaming folder holding the benchmark's movie.
struct BenchProduct {
    fs::path dir = fs::temp_directory_path() / ("magazine-video-bench-" + std::to_string(getpid()));
    fs::path movie = dir / "streaming/bench.mp4";
    bool ok = false;
    BenchProduct() {
        fs::create_directories(dir / "streaming");
        fs::path demo = sourceDir() / "content/demo";
        for (const char* entry : {"product.json", "scenes", "resources", "templates"})
            fs::create_symlink(demo / entry, dir / entry);
        ok = run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=" +
                 std::to_string(kMovieRate) + ":duration=10 -f lavfi -i sine=frequency=440:duration=10 -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 "
                 "-c:a aac -b:a 96k -shortest '" + movie.string() + "'") == 0;
    }
    ~BenchProduct() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

BenchProduct& product() {
    static BenchProduct p;
    return p;
}

void VideoScreen(benchmark::State& state) {
    if (!product().ok) return state.SkipWithError("ffmpeg could not make the movie");
    for (auto _ : state) {
        double start = 0, seconds = 0;
        bool ended = false;
        long frames = 0;
        {
            auto options = systemEngineOptions();
            options.display = {.kind = platform::EngineOptions::DisplayKind::Offscreen,
                               .width = 1280,
                               .height = 720,
                               .drawEveryFrame = true};
            // Untimed, a frame follows each of the movie's pictures: a frame is 1/30 s of the movie,
            // so the screen's own clock (its controls hide 3 s after the last input) keeps step
            // with the movie's, as when a child watches it in real time.
            options.frames.fixedFrameDelta = 1.0 / kMovieRate;
            // The video screen is one of the standard screens the program brings.
            options.product = platform::Product::load(product().dir, {sourceDir() / "content/standard"});
            auto made = makeHeadlessEngine(options);
            platform::Engine& engine = *made;
            auto* display = engine.system<platform::Display>();
            platform::VideoSettings::current().timing = platform::VideoSettings::Timing::Untimed;
            MovieConfig::Create("bench.mp4", "Interface", "Interface", true, false, true, false, false,
                                MovieConfig::MovieType::STREAMING_ASSETS, false);
            start = cpuSeconds();
            engine.scenes().loadScene("VideoPlayer");
            platform::VideoPlayer* player = nullptr;
            while (!engine.stopped()) {
                engine.runFrame();
                if (!player) player = platform::findObjectOfType<platform::VideoPlayer>();
                if (player && (player->state() == platform::VideoPlayer::State::Ended ||
                               player->state() == platform::VideoPlayer::State::Failed))
                    break;
            }
            ended = player && player->state() == platform::VideoPlayer::State::Ended;
            if (!ended && engine.failure()) platform::Log::error(*engine.failure());
            frames = static_cast<long>(display->framesDrawn());
        }
        // Taken once the engine, and with it the player and its worker, is gone: the minimal
        // program's figure includes its player's destruction too.
        seconds = cpuSeconds() - start;
        if (!ended) return state.SkipWithError("the movie did not play to its end");
        state.SetIterationTime(seconds);
        state.counters["frames"] = static_cast<double>(frames);
    }
}

void MinimalLibmpv(benchmark::State& state) {
    if (!product().ok) return state.SkipWithError("ffmpeg could not make the movie");
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "mpv_render_sw";
    if (!fs::exists(program)) return state.SkipWithError("no mpv_render_sw beside this program (scripts/bench builds it)");
    for (auto _ : state) {
        std::FILE* out = ::popen(("'" + program.string() + "' '" + product().movie.string() + "'").c_str(), "r");
        double seconds = -1;
        char line[128];
        while (out && std::fgets(line, sizeof line, out)) std::sscanf(line, "cpu %lf", &seconds);
        const int status = out ? ::pclose(out) : -1;
        if (status != 0 || seconds < 0) return state.SkipWithError("the minimal libmpv program failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(VideoScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MinimalLibmpv)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"a 10 s 1280×720 movie shown untimed, CPU time: the video screen, drawn / a minimal libmpv program "
          "rendering it in software into a buffer",
          "VideoScreen/iterations:1/manual_time", "MinimalLibmpv/iterations:1/manual_time", 1.2}});
}
