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
//
// Every heap allocation of the program is counted (operator new is replaced here), and the
// rounds after the first two report how many they made per play: the steady path makes none.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Ratios.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"

// Every allocation of the program, on any thread (the audio thread's too).
namespace {
std::atomic<long long> allocations{0};
}  // namespace

// The replacements pair malloc with free themselves, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) { return ::operator new(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Allocations per play in the steady rounds, by benchmark name (the last run's).
std::map<std::string, double> allocationsPerPlay;

// Counts the allocations of the rounds after the warm-up ones (which fill the pools and grow the
// lists: the manager keeps every sound until 200 are registered, so the first release of idle
// sounds comes once 200 plays have been made) and records them per play.
class AllocationCount {
public:
    AllocationCount(benchmark::State& state, std::string name, int plays)
        : state_(state), name_(std::move(name)), warmUp_(2 + 200 / plays + 1) {}
    void roundStarts() {
        if (rounds_++ == warmUp_) from_ = allocations.load();
    }
    void finish(int plays) {
        if (rounds_ <= warmUp_) return;
        double perPlay = static_cast<double>(allocations.load() - from_) / (static_cast<double>(rounds_ - warmUp_) * plays);
        state_.counters["allocations/play"] = perPlay;
        allocationsPerPlay[name_] = perPlay;
    }

private:
    benchmark::State& state_;
    std::string name_;
    long long warmUp_, rounds_ = 0, from_ = 0;
};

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
    AllocationCount count(state, "SoundManagerPlays/" + std::to_string(plays) + (reuse ? "/1" : "/0"), plays);
    for (auto _ : state) {
        count.roundStarts();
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
    count.finish(plays);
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
    AllocationCount count(state, "RawMixerPlays/" + std::to_string(plays), plays);
    for (auto _ : state) {
        count.roundStarts();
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
    count.finish(plays);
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
    int status = bench::runWithRatios(argc, argv,
                                {{"sound, 10 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/10/1", "RawMixerPlays/10", 1.5},
                                 {"sound, 100 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/100/1", "RawMixerPlays/100", 1.5},
                                 {"sound, 4,000 plays that finish, sounds reused / raw SDL_mixer", "SoundManagerPlays/4000/1", "RawMixerPlays/4000", 1.5},
                                 {"sound, 10 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/10/0", "RawMixerPlays/10", 1.5},
                                 {"sound, 100 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/100/0", "RawMixerPlays/100", 1.5},
                                 {"sound, 4,000 plays, a new sound each / raw SDL_mixer", "SoundManagerPlays/4000/0", "RawMixerPlays/4000", 1.5}});
    // The allocations per play of the steady rounds: none is the target (raw SDL_mixer's beside it).
    for (const char* plays : {"10", "100", "4000"}) {
        auto raw = allocationsPerPlay.find(std::string("RawMixerPlays/") + plays);
        for (const auto& [arg, what] : {std::pair{"1", "sounds reused"}, std::pair{"0", "a new sound each"}}) {
            auto ours = allocationsPerPlay.find(std::string("SoundManagerPlays/") + plays + "/" + arg);
            if (ours == allocationsPerPlay.end() || raw == allocationsPerPlay.end()) continue;
            bench::printRow(std::string("sound, allocations per play, ") + plays + " plays, " + what + " / raw SDL_mixer",
                            bench::number(ours->second, "%.3g"), bench::number(raw->second, "%.3g"), "—", "0",
                            ours->second == 0);
        }
    }
    return status;
}
