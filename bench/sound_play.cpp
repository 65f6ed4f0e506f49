// Starting and completing 1,000 sounds through the sound manager (audible sounds on one object,
// completion waits on game time, the null output) against 1,000 raw SDL_mixer channel plays
// that are started and ended. The ratio is the cost of the sound manager over the bare mixer.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "Ratios.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kSounds = 1'000;
constexpr int kClipFrames = platform::kAudioSampleRate / 120;  // half a frame at 60 Hz

void SoundManagerPlays(benchmark::State& state) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    auto clock = std::make_shared<platform::FakeClock>();
    platform::Engine engine(config, clock);
    auto clip = std::make_shared<const platform::AudioClip>("tick", std::vector<float>(kClipFrames * 2, 0.1f));
    auto manager = VetraUtils::Sound::SoundManager::getInstance();
    auto definition = manager->addSound(clip);
    int completed = 0;
    for (auto _ : state) {
        completed = 0;
        for (int i = 0; i < kSounds; ++i) {
            auto sound = manager->Play(definition);
            sound->SoundComplete.add([&completed](const auto&) { ++completed; });
        }
        while (completed < kSounds) {
            clock->advance(1.0 / 60.0);
            engine.runFrame();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSounds);
}

void RawMixerPlays(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(platform::kAudioSampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kSounds);
    std::vector<float> samples(kClipFrames * 2, 0.1f);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                         static_cast<Uint32>(samples.size() * sizeof(float)));
    for (auto _ : state) {
        for (int i = 0; i < kSounds; ++i) benchmark::DoNotOptimize(Mix_PlayChannel(-1, chunk, 0));
        Mix_HaltChannel(-1);
    }
    state.SetItemsProcessed(state.iterations() * kSounds);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

BENCHMARK(SoundManagerPlays)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawMixerPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"sound manager / raw SDL_mixer plays", "SoundManagerPlays", "RawMixerPlays"}});
}
