// One frame of 200 turning 64x64 sprites drawn 96 pixels wide with the software renderer at
// 1280x720 (every one of them through the turn that rounds alike on every processor), against
// SDL's software renderer turning the same picture to the same rectangles at the same angles
// with SDL_RenderCopyExF, measured in the same run. The ratio is ours over SDL's.
//
// Fair: the same picture (partly transparent, smoothly sampled), count, size, angles, blend
// mode and target surface format; ours runs its whole frame (the sprites' turning components,
// the draw order, the camera's mapping), SDL's only its clear and its copies.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Ratios.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace bench_turned_sprites {

constexpr int kWidth = 1280, kHeight = 720, kCount = 200, kTexels = 64, kDrawn = 96;

// A disc fading out to its rim over a two-colour ramp: partly transparent pixels everywhere.
platform::Image picture() {
    platform::Image image(kTexels, kTexels);
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5) / 32;
            const auto a = static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
            image.setPixel(x, y, {static_cast<std::uint8_t>(x * 4), 90, static_cast<std::uint8_t>(255 - y * 4), a});
        }
    return image;
}

// Where sprite i stands and how it is turned in frame `frame` (degrees, counter-clockwise).
float columnOf(int i) { return static_cast<float>(60 + (i % 20) * 58); }
float rowOf(int i) { return static_cast<float>(60 + (i / 20) * 60); }
float angleOf(int i, int frame) { return static_cast<float>((i * 37 + frame * 3) % 360) + 0.5f; }

class Turning : public platform::Component {
    PLATFORM_COMPONENT(Turning)
public:
    int index = 0, frame = 0;

protected:
    void update() override { transform().setEulerAngles({0, 0, angleOf(index, ++frame)}); }
};

void EngineFrame(benchmark::State& state) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    engine.addSystem(std::make_shared<platform::OffscreenDisplay>(kWidth, kHeight));
    auto& camera = platform::SceneObject::create("camera").addComponent<platform::Camera>();
    camera.orthographicSize = kHeight / 2.0f;  // a unit to the pixel
    camera.backgroundColor = platform::Color::bytes(0xA0, 0xA0, 0xA0);
    camera.transform().setPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
    auto sprite = platform::Sprite::create(platform::Texture::create(picture()), {0, 0, kTexels, kTexels}, {0.5f, 0.5f},
                                           static_cast<float>(kTexels) / kDrawn);
    for (int i = 0; i < kCount; ++i) {
        auto& o = platform::SceneObject::create("sprite");
        o.transform().setPosition({columnOf(i), kHeight - rowOf(i), 0});
        o.addComponent<platform::SpriteRenderer>().sprite = sprite;
        o.addComponent<Turning>().index = i;
    }
    for (int i = 0; i < 10; ++i) engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * kCount);
}

void SdlFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    platform::Image image = picture();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexels, kTexels);
    SDL_UpdateTexture(texture, nullptr, image.pixels().data(), kTexels * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    int frame = 10;
    for (auto _ : state) {
        ++frame;
        SDL_SetRenderDrawColor(renderer, 0xA0, 0xA0, 0xA0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kCount; ++i) {
            const SDL_FRect to{columnOf(i) - kDrawn / 2.0f, rowOf(i) - kDrawn / 2.0f, kDrawn, kDrawn};
            // SDL turns clockwise on the screen: a counter-clockwise turn in the world.
            SDL_RenderCopyExF(renderer, texture, nullptr, &to, -angleOf(i, frame), nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace bench_turned_sprites

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"turned sprites, 200 64×64 drawn 96×96 at 1280×720, software renderer / SDL_RenderCopyExF (frame time)",
          "EngineFrame", "SdlFrame", 1.25}});
}
