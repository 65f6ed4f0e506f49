/*
 * Binds SDL_mixer's functions at run time into one table shared by the process: get() has the lazy
 * library load and fill it, and turns a failure into an exception carrying the reason.
 */
#include "platform/audio/detail/MixerLibrary.h"

#include "platform/core/SharedLibrary.h"

#ifndef MAGAZINE_SDL_MIXER_SONAME
#define MAGAZINE_SDL_MIXER_SONAME "libSDL2_mixer.so"
#endif

namespace platform::audio_detail {

namespace {

// Uses &= rather than &&, so each symbol is looked up even after a miss; one miss makes the result
// false.
bool fill(SharedLibrary& lib, MixerLibrary& a) {
    bool ok = true;
    ok &= lib.resolve("Mix_Init", a.init);
    ok &= lib.resolve("Mix_OpenAudioDevice", a.open_audio_device);
    ok &= lib.resolve("Mix_CloseAudio", a.close_audio);
    ok &= lib.resolve("Mix_HookMusic", a.hook_music);
    ok &= lib.resolve("Mix_LoadWAV_RW", a.load_wav_rw);
    ok &= lib.resolve("Mix_FreeChunk", a.free_chunk);
    return ok;
}

LazyLibrary<MixerLibrary> library(MAGAZINE_SDL_MIXER_SONAME, fill);

}  // namespace

const MixerLibrary& MixerLibrary::get() {
    std::string why;
    if (const MixerLibrary* api = library.get(&why)) return *api;
    throw MixerUnavailable(why);
}

bool MixerLibrary::loaded() { return library.loaded(); }

}  // namespace platform::audio_detail
