#pragma once
// SDL's testsprite2 as a baseline: its icon (the picture our side draws too) and its frame rate
// drawing a count of moving sprites with SDL's software renderer.
//
// testsprite2 comes with the libsdl2-tests package; it never ends by itself and reports its
// rate every five seconds, so it is run for three reports and stopped. It keeps its best rate,
// the fairest figure on a machine shared with other work.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace bench {

inline const std::filesystem::path kTestspriteDir = "/usr/libexec/installed-tests/SDL2";

// Our side's rate: the best of three windows of two seconds of frames, as the machine is shared
// (the rate when nothing else ran).
inline double bestFrameRate(platform::Engine& engine) {
    double best = 0;
    for (int window = 0; window < 3; ++window) {
        int frames = 0;
        auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        while (elapsed < 2.0) {
            engine.runFrame();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        best = std::max(best, frames / elapsed);
    }
    return best;
}

// testsprite2's icon with its first pixel's colour made transparent, as testsprite2 keys it.
inline platform::Image testspriteIconImage() {
    platform::Image image = platform::Image::loadFile(kTestspriteDir / "icon.bmp");
    platform::Rgba key = image.pixel(0, 0);
    for (auto& p : image.pixels())
        if (p == key) p.a = 0;
    return image;
}

// That icon as a sprite `size` pixels square at 100 pixels to the unit.
inline std::shared_ptr<platform::Sprite> testspriteIcon(int size) {
    auto texture = platform::Texture::create(testspriteIconImage());
    return platform::Sprite::create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                                    100);
}

// The best of the rates testsprite2 reports over three reports, drawing `count` sprites at
// width × height; 0 when it cannot be run.
inline double testspriteFps(int count, int width, int height) {
    auto program = kTestspriteDir / "testsprite2";
    if (!std::filesystem::exists(program)) return 0;
    std::string command = "cd " + kTestspriteDir.string() + " && SDL_VIDEODRIVER=dummy timeout -s INT 16 ./testsprite2 "
                          "--renderer software --geometry " + std::to_string(width) + "x" + std::to_string(height) +
                          " --blend blend " + std::to_string(count) + " icon.bmp 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    std::array<char, 512> line;
    double fps = 0;
    while (fgets(line.data(), line.size(), pipe)) {
        double value = 0;
        if (std::sscanf(line.data(), "INFO: %lf frames per second", &value) == 1) fps = std::max(fps, value);
    }
    pclose(pipe);
    return fps;
}

}  // namespace bench
