// Plays that finish: 10, 100 and 4,000 sounds started through the sound manager and run to
// their end, against raw SDL_mixer doing the same plays and noticing each one's completion.
//
// Both sides play the same half-frame clip and step 60 Hz frames of game time until every play
// has been noticed as finished; a play ends when game time reaches its end, as in the program:
//   ours: SoundManager::Play on the default object, a SoundComplete handler per sound counting
//         completions; the engine's frame runs the completion waits, and the null output moves
//         the voices on with game time (a headless run's output).
//   raw:  Mix_PlayChannel on an explicit channel of SDL_mixer's device (play i on channel i, no
//         search for a free one), mixed on SDL's silent "dummy" driver, the null output of a
//         program on SDL_mixer alone; the end time noted per channel; each frame the channels
//         whose end game time has reached are halted, and Mix_ChannelFinished's callback counts
//         them.
// Fair: the same number of plays, each started, ended on the same clock and noticed as done;
// what the ratio shows is the manager's bookkeeping (sounds, sources, layers, waits, the frame)
// over the bare channel calls. (Our output on SDL_mixer's device would leave every voice
// playing until the audio thread has mixed it out in real time, which a benchmark that runs
// game time faster than real time cannot wait for fairly.)

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Ratios.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kClipFrames = platform::kAudioSampleRate / 120;  // half a frame at 60 Hz
constexpr double kFrame = 1.0 / 60.0;

// range(0): plays per round; range(1): 1 to replay idle sounds (tryToReUse, the steady path:
// after the first round every play finds an idle sound and its audio source), 0 for a new sound
// per play (the manager's Play without reuse, which makes a sound and its source each time).
void SoundManagerPlays(benchmark::State& state) {
    const int plays = static_cast<int>(state.range(0));
    const bool reuse = state.range(1) != 0;
    platform::EngineConfig config;
    config.fixedFrameDelta = kFrame;
    auto clock = std::make_shared<platform::FakeClock>();
    platform::Engine engine(config, clock);
    platform::AudioSystem::install(engine, platform::AudioSystem::Output::Null);
    auto clip = std::make_shared<const platform::AudioClip>("tick", std::vector<float>(kClipFrames * 2, 0.1f));
    auto manager = VetraUtils::Sound::SoundManager::getInstance();
    auto definition = manager->addSound(clip);
    int completed = 0;
    for (auto _ : state) {
        completed = 0;
        for (int i = 0; i < plays; ++i) {
            auto sound = manager->Play(definition, manager->DefaultObject(), reuse);
            if (!reuse || !sound->SoundComplete.size()) sound->SoundComplete.add([&completed](const auto&) { ++completed; });
        }
        while (completed < plays) {
            clock->advance(kFrame);
            engine.runFrame();
        }
    }
    state.SetItemsProcessed(state.iterations() * plays);
}

int rawCompleted = 0;
void countFinished(int) { ++rawCompleted; }

void RawMixerPlays(benchmark::State& state) {
    const int plays = static_cast<int>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(platform::kAudioSampleRate, AUDIO_F32SYS, platform::kAudioChannels, 1024, nullptr, 0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Mix_AllocateChannels(plays);
    Mix_ChannelFinished(&countFinished);
    std::vector<float> samples(kClipFrames * 2, 0.1f);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size() * sizeof(float)));
    const double length = static_cast<double>(kClipFrames) / platform::kAudioSampleRate;
    std::vector<double> endsAt(static_cast<std::size_t>(plays), -1);
    double now = 0;
    for (auto _ : state) {
        rawCompleted = 0;
        for (int i = 0; i < plays; ++i) {
            // A program that knows its channels names one: SDL_mixer's search for a free channel
            // (channel -1) walks every channel per play.
            int channel = Mix_PlayChannel(i, chunk, 0);
            if (channel < 0) {
                state.SkipWithError(Mix_GetError());
                break;
            }
            endsAt[static_cast<std::size_t>(channel)] = now + length;
        }
        while (rawCompleted < plays) {
            now += kFrame;
            for (std::size_t c = 0; c < endsAt.size(); ++c)
                if (endsAt[c] >= 0 && endsAt[c] <= now) {
                    endsAt[c] = -1;
                    Mix_HaltChannel(static_cast<int>(c));  // finished or not yet mixed out: counted by the callback
                }
        }
    }
    state.SetItemsProcessed(state.iterations() * plays);
    Mix_ChannelFinished(nullptr);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

BENCHMARK(SoundManagerPlays)->ArgsProduct({{10, 100, 4000}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(RawMixerPlays)->Arg(10)->Arg(100)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"sound, 10 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/10/1", "RawMixerPlays/10", 1.5},
                                 {"sound, 100 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/100/1", "RawMixerPlays/100", 1.5},
                                 {"sound, 4,000 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/4000/1", "RawMixerPlays/4000", 1.5},
                                 {"sound, 10 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/10/0", "RawMixerPlays/10", 1.5},
                                 {"sound, 100 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/100/0", "RawMixerPlays/100", 1.5},
                                 {"sound, 4,000 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/4000/0", "RawMixerPlays/4000", 1.5}});
}
