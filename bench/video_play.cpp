// Movie playback: a 10-second 1280x720 movie played untimed (as fast as it decodes) through the
// video screen, every frame drawn offscreen at 1280x720, against the mpv command line with no
// video output on the same file (`mpv --no-config --vo=null --ao=null --ao-null-untimed --untimed
// FILE`), in the same run. The movie is made at bench time with ffmpeg (30 frames a second, H.264, AAC).
//
// Ours decodes, converts every picture to RGB (libmpv's software renderer), hands it to the frame
// thread, uploads it and draws the screen with its controls; the command line only decodes. The
// ratio is what showing the movie costs over decoding it.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "HeadlessEngine.h"
#include "Ratios.h"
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
#include "startup/SystemEngine.h"

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() {
    const char* dir = std::getenv("MAGAZINE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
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
        ok = run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30:duration=10 "
                 "-f lavfi -i sine=frequency=440:duration=10 -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 60 "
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
        auto options = systemEngineOptions();
        options.display = {.kind = platform::EngineOptions::DisplayKind::Offscreen,
                           .width = 1280,
                           .height = 720,
                           .drawEveryFrame = true};
        options.product = platform::Product::load(product().dir);
        auto made = makeHeadlessEngine(options);
        platform::Engine& engine = *made;
        auto* display = engine.system<platform::Display>();
        platform::VideoSettings::current().timing = platform::VideoSettings::Timing::Untimed;
        MovieConfig::Create("bench.mp4", "Interface", "Interface", true, false, true, false, false,
                            MovieConfig::MovieType::STREAMING_ASSETS, false);
        auto start = std::chrono::steady_clock::now();
        engine.scenes().loadScene("VideoPlayer");
        platform::VideoPlayer* player = nullptr;
        while (!engine.stopped()) {
            engine.runFrame();
            if (!player) player = platform::findObjectOfType<platform::VideoPlayer>();
            if (player && (player->state() == platform::VideoPlayer::State::Ended ||
                           player->state() == platform::VideoPlayer::State::Failed))
                break;
        }
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!player || player->state() != platform::VideoPlayer::State::Ended)
            return state.SkipWithError("the movie did not play to its end");
        state.SetIterationTime(seconds);
        state.counters["frames"] = static_cast<double>(display->framesDrawn());
    }
}

void MpvCommandLine(benchmark::State& state) {
    if (!product().ok) return state.SkipWithError("ffmpeg could not make the movie");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // --ao-null-untimed: otherwise the null output takes the sound in real time and the run
        // lasts the movie's length whatever --untimed says (the video screen's player has it too).
        int code = run("mpv --no-config --vo=null --ao=null --ao-null-untimed --untimed --really-quiet '" +
                       product().movie.string() + "'");
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) return state.SkipWithError("mpv failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(VideoScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MpvCommandLine)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"a 10 s 1280×720 movie played untimed through the video screen, drawn / mpv command line, no video output",
          "VideoScreen/iterations:1/manual_time", "MpvCommandLine/iterations:1/manual_time"}});
}
