#include "platform/audio/detail/SdlMixerDevice.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/detail/MixerLibrary.h"

namespace platform::audio_detail {

namespace {
constexpr int kChunkFrames = 1024;

// SDL picks its sample-format converters from the processor's features the first time it
// builds a conversion, and has none when those features read as empty, which they do while
// another thread is still reading them (the frame thread's first drawing). A clip decoded by a
// scene reader's worker at that moment failed with "No conversion from source format to float
// available". The features and the converters are settled by the thread that starts the audio
// subsystem, before any decode.
void settleConverters() {
    (void)SDL_HasSSE2();
    SDL_AudioCVT warmUp;
    (void)SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, kAudioChannels, kAudioSampleRate);
}

bool isWave(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// A WAV clip in the module's format, as SDL_mixer makes a chunk of one: SDL's own reader, then
// one conversion of the whole (trailing part of a sample frame dropped) to the device's format.
std::vector<float> decodeWave(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) throw std::runtime_error(SDL_GetError());
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(data, SDL_FreeWAV);
    SDL_AudioCVT cvt;
    const int converts =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kAudioChannels, kAudioSampleRate);
    if (converts < 0) throw std::runtime_error(SDL_GetError());
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const Uint32 usable = frameBytes ? length - length % frameBytes : 0;
    std::vector<float> samples;
    if (converts == 0) {
        samples.resize(usable / sizeof(float));
        std::memcpy(samples.data(), data, samples.size() * sizeof(float));
        return samples;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(usable) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, usable);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(usable);
    if (SDL_ConvertAudio(&cvt) != 0) throw std::runtime_error(SDL_GetError());
    samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}
}  // namespace

SdlMixerDevice& SdlMixerDevice::instance() {
    static SdlMixerDevice device;
    return device;
}

void SdlMixerDevice::startSubsystem(Subsystem driver) {
    if (subsystem_ == driver) return;
    stopSubsystem();
    if (driver == Subsystem::Silent) {
        // Decoding needs an open device but no sound card: SDL's silent driver, whatever the
        // environment names.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // Reference-counted by SDL: the process's audio subsystem, shared by every engine's device.
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver == Subsystem::Silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) throw std::runtime_error(std::string("cannot start the audio system: ") + SDL_GetError());
    subsystem_ = driver;
    settleConverters();
}

void SdlMixerDevice::stopSubsystem() {
    if (subsystem_ == Subsystem::Stopped) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = Subsystem::Stopped;
}

void SdlMixerDevice::openLocked(Mode mode) {
    if (mode_ == mode) return;
    closeLocked();
    startSubsystem(mode == Mode::Decoding ? Subsystem::Silent : Subsystem::Output);
    const MixerLibrary* mixer = nullptr;
    try {
        mixer = &MixerLibrary::get();
    } catch (const MixerUnavailable& e) {
        if (mode == Mode::Decoding) throw;
        stopSubsystem();
        throw std::runtime_error(std::string("cannot open an audio device: ") + e.what());
    }
    mixer->init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the device, our buffers stay in one format.
    if (mixer->open_audio_device(kAudioSampleRate, AUDIO_F32SYS, kAudioChannels, kChunkFrames, nullptr, 0) != 0) {
        std::string error = SDL_GetError();
        stopSubsystem();
        throw std::runtime_error("cannot open an audio device: " + error);
    }
    mode_ = mode;
}

void SdlMixerDevice::closeLocked() {
    if (mode_ == Mode::Closed) return;
    const MixerLibrary& mixer = MixerLibrary::get();
    mixer.hook_music(nullptr, nullptr);
    mixer.close_audio();
    stopSubsystem();
    mode_ = Mode::Closed;
}

std::vector<float> SdlMixerDevice::decode(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (isWave(bytes)) {
        if (subsystem_ == Subsystem::Stopped) startSubsystem(Subsystem::Silent);
        return decodeWave(bytes);
    }
    if (mode_ == Mode::Closed) openLocked(Mode::Decoding);
    const MixerLibrary& mixer = MixerLibrary::get();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    Mix_Chunk* chunk = mixer.load_wav_rw(rw, 1);
    if (!chunk) throw std::runtime_error(SDL_GetError());
    std::vector<float> samples(chunk->alen / sizeof(float));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
    mixer.free_chunk(chunk);
    return samples;
}

void SdlMixerDevice::prepareDecoding() {
    std::lock_guard lock(mutex_);
    if (subsystem_ == Subsystem::Stopped) startSubsystem(Subsystem::Silent);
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
    MixerLibrary::get().hook_music(&SdlMixerDevice::hook, this);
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
