#pragma once
// The process's one SDL_mixer device. SDL_mixer decodes only while a device is open, so
// decoding a compressed clip opens SDL's silent "dummy" device when no real output is open;
// opening the real output replaces it. Both run in the module's sample format (AudioFormat.h).
// A WAV clip is decoded by SDL itself, the way SDL_mixer decodes one, with no device and
// without loading SDL_mixer (MixerLibrary.h), which the start of the program does not need.
// Internal to the audio module.

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform::audio_detail {

class SdlMixerDevice {
public:
    // The process's device (SDL's audio is one per process). Every member: any thread; the
    // device's mutex orders them.
    static SdlMixerDevice& instance();

    // Decodes WAV or OGG bytes into interleaved stereo float frames at the module's rate.
    // std::runtime_error with SDL's or SDL_mixer's reason when the bytes cannot be decoded, or
    // why SDL_mixer cannot be loaded when an OGG clip needs it.
    std::vector<float> decode(std::span<const std::uint8_t> bytes);
    // Starts SDL's audio subsystem on its silent driver for decoding now, unless it is started,
    // and settles SDL's sample-format converters. SDL's subsystems are not started safely from
    // two threads at once: the frame thread calls this before the scene reader's workers can
    // decode, so that they never start the audio subsystem while the frame thread starts
    // video. The silent device itself (and SDL_mixer) waits for the first compressed clip.
    // (A decode with nothing started starts it itself, for callers without an audio system.)
    void prepareDecoding();

    // Opens the platform's audio output and has `render` fill every buffer (frames of
    // interleaved stereo float, zeroed beforehand). Called on the audio thread.
    // std::runtime_error when no output device opens.
    void openOutput(std::function<void(float* out, int frames)> render);
    // Stops calling the render function; it is not called again once this returns.
    void closeOutput();
    // Whether the real output is open.
    bool outputOpen() const;
    // The name of SDL's audio driver in use, or empty.
    std::string driverName() const;

private:
    enum class Mode { Closed, Decoding, Output };
    // Which driver SDL's audio subsystem runs on, if it is started.
    enum class Subsystem { Stopped, Silent, Output };
    void openLocked(Mode mode);
    void closeLocked();
    void startSubsystem(Subsystem driver);
    void stopSubsystem();
    static void hook(void* self, std::uint8_t* stream, int bytes);

    mutable std::mutex mutex_;
    Mode mode_ = Mode::Closed;
    Subsystem subsystem_ = Subsystem::Stopped;
    std::function<void(float*, int)> render_;
};

}  // namespace platform::audio_detail
