#include "platform/audio/detail/MixerLibrary.h"

#include <atomic>
#include <mutex>

#include "platform/core/SharedLibrary.h"

#ifndef MAGAZINE_SDL_MIXER_SONAME
#define MAGAZINE_SDL_MIXER_SONAME "libSDL2_mixer.so"
#endif

namespace platform::audio_detail {

namespace {

struct Loaded {
    MixerLibrary api;
    bool ok = false;
    std::string why;
};

std::atomic<bool> loadedFlag{false};

Loaded load() {
    Loaded l;
    SharedLibrary lib(MAGAZINE_SDL_MIXER_SONAME);
    MixerLibrary& a = l.api;
    bool ok = lib.opened();
    ok = ok && lib.resolve("Mix_Init", a.init);
    ok = ok && lib.resolve("Mix_OpenAudioDevice", a.open_audio_device);
    ok = ok && lib.resolve("Mix_CloseAudio", a.close_audio);
    ok = ok && lib.resolve("Mix_HookMusic", a.hook_music);
    ok = ok && lib.resolve("Mix_LoadWAV_RW", a.load_wav_rw);
    ok = ok && lib.resolve("Mix_FreeChunk", a.free_chunk);
    if (!ok) {
        l.why = lib.why();
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const MixerLibrary& MixerLibrary::get() {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] {
        loaded = load();
        loadedFlag.store(loaded.ok, std::memory_order_release);
    });
    if (!loaded.ok) throw MixerUnavailable(loaded.why);
    return loaded.api;
}

bool MixerLibrary::loaded() { return loadedFlag.load(std::memory_order_acquire); }

}  // namespace platform::audio_detail
