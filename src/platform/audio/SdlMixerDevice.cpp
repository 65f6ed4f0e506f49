#include "platform/audio/detail/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <stdexcept>

#include "platform/audio/AudioFormat.h"

namespace platform::audio_detail {

namespace {
constexpr int kChunkFrames = 1024;
}

SdlMixerDevice& SdlMixerDevice::instance() {
    static SdlMixerDevice device;
    return device;
}

void SdlMixerDevice::openLocked(Mode mode) {
    if (mode_ == mode) return;
    closeLocked();
    if (mode == Mode::Decoding) {
        // Decoding needs an open device but no sound card: SDL's silent driver, whatever the
        // environment names.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // Reference-counted by SDL: the process's audio subsystem, shared by every engine's device.
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (mode == Mode::Decoding) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) throw std::runtime_error(std::string("cannot start the audio system: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the device, our buffers stay in one format.
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_F32SYS, kAudioChannels, kChunkFrames, nullptr, 0) != 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + error);
    }
    // SDL picks its sample-format converters from the processor's features the first time it
    // builds a conversion, and has none when those features read as empty, which they do while
    // another thread is still reading them (the frame thread's first drawing). A clip decoded by a
    // scene reader's worker at that moment failed with "No conversion from source format to float
    // available". The features and the converters are settled here, by the thread that opens the
    // device, before any decode.
    (void)SDL_HasSSE2();
    SDL_AudioCVT warmUp;
    (void)SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, kAudioChannels, kAudioSampleRate);
    mode_ = mode;
}

void SdlMixerDevice::closeLocked() {
    if (mode_ == Mode::Closed) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mode_ = Mode::Closed;
}

std::vector<float> SdlMixerDevice::decode(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Closed) openLocked(Mode::Decoding);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) throw std::runtime_error(SDL_GetError());
    std::vector<float> samples(chunk->alen / sizeof(float));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(chunk);
    return samples;
}

void SdlMixerDevice::prepareDecoding() {
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Closed) openLocked(Mode::Decoding);
}

void SdlMixerDevice::hook(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlMixerDevice*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (device->render_)
        device->render_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kAudioChannels));
}

void SdlMixerDevice::openOutput(std::function<void(float*, int)> render) {
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Output) throw std::runtime_error("the audio output is already open");
    openLocked(Mode::Output);
    render_ = std::move(render);
    Mix_HookMusic(&SdlMixerDevice::hook, this);
}

void SdlMixerDevice::closeOutput() {
    std::lock_guard lock(mutex_);
    if (mode_ != Mode::Output) return;
    closeLocked();
    render_ = nullptr;
}

bool SdlMixerDevice::outputOpen() const {
    std::lock_guard lock(mutex_);
    return mode_ == Mode::Output;
}

std::string SdlMixerDevice::driverName() const {
    std::lock_guard lock(mutex_);
    const char* name = mode_ == Mode::Closed ? nullptr : SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace platform::audio_detail
