#pragma once
// SDL_mixer's entry points, internal to the audio module, loaded on the first compressed clip or
// when a sound device opens: the program starts without SDL_mixer and the codec and synthesiser
// libraries it brings (a WAV clip is decoded by SDL itself), and a machine whose SDL_mixer cannot
// be loaded plays silently and reports the clips it cannot decode instead of not starting.

#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

namespace platform::audio_detail {

// SDL_mixer cannot be loaded: nothing it decodes or plays can be had, though the sound itself
// may be sound. Says why.
struct MixerUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MixerLibrary {
    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_OpenAudioDevice) open_audio_device = nullptr;
    decltype(&::Mix_CloseAudio) close_audio = nullptr;
    decltype(&::Mix_HookMusic) hook_music = nullptr;
    decltype(&::Mix_LoadWAV_RW) load_wav_rw = nullptr;
    decltype(&::Mix_FreeChunk) free_chunk = nullptr;

    // The library, loaded on the first call from any thread; later calls return at once.
    // Throws MixerUnavailable saying why when it cannot be loaded (every later call throws the
    // same).
    static const MixerLibrary& get();
    // Whether a call to get() has loaded it in this process.
    static bool loaded();
};

}  // namespace platform::audio_detail
