#pragma once
// testsprite2's loop written against SDL alone, drawing onto what our side draws onto: a software
// renderer over a 32-bit RGB surface in memory (no window, so neither side presents anything),
// its sprites in a texture of a given pixel format. testsprite2 itself makes its texture from
// the picture's surface, which picks ARGB8888, and the software renderer blends ARGB onto RGB
// with x86-64's SIMD blitter; the engine's software textures are RGBA32 (a frame is then the same
// bytes on every processor), which SDL blends with its generic blitter. With the same format the
// two sides run the same blitter on the same pixels, and the ratio is what the engine adds.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Image.h"

namespace bench {

// The best rate over three windows of two seconds, drawing `count` copies of `icon` (its
// transparent pixels keyed as testsprite2 keys them) at width x height in `format`; 0 when
// SDL cannot make the surface, the renderer or the texture.
inline double sdlSpritesFps(const platform::Image& icon, int count, int width, int height, std::uint32_t format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return 0;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* sprite = renderer ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, icon.width(), icon.height()) : nullptr;
    if (!sprite) {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return 0;
    }
    std::vector<std::uint32_t> pixels(icon.pixels().size());
    SDL_ConvertPixels(icon.width(), icon.height(), SDL_PIXELFORMAT_RGBA32, icon.pixels().data(), icon.width() * 4, format,
                      pixels.data(), icon.width() * 4);
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), icon.width() * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // testsprite2's motion: a whole pixel a frame on each axis (-1, 0 or 1, not both 0),
    // bouncing at the edges.
    const int size = 32;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, width - size), y(0, height - size), v(-1, 1);
    std::vector<SDL_Rect> at(static_cast<std::size_t>(count));
    std::vector<SDL_Point> velocity(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        at[static_cast<std::size_t>(i)] = {x(random), y(random), size, size};
        SDL_Point& d = velocity[static_cast<std::size_t>(i)];
        do d = {v(random), v(random)};
        while (d.x == 0 && d.y == 0);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0xA0, 0xA0, 0xA0, 0xFF);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            SDL_Rect& r = at[static_cast<std::size_t>(i)];
            SDL_Point& d = velocity[static_cast<std::size_t>(i)];
            r.x += d.x;
            if (r.x < 0 || r.x >= width - size) d.x = -d.x, r.x += 2 * d.x;
            r.y += d.y;
            if (r.y < 0 || r.y >= height - size) d.y = -d.y, r.y += 2 * d.y;
            SDL_RenderCopy(renderer, sprite, nullptr, &r);
        }
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 30; ++i) frame();
    double best = 0;
    for (int window = 0; window < 3; ++window) {
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        while (elapsed < 2.0) {
            frame();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        best = std::max(best, frames / elapsed);
    }
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return best;
}

}  // namespace bench
