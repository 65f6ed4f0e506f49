#pragma once
// The real output: SDL_mixer's device, which pulls the mixer's sound on its audio thread.
// Honours SDL_AUDIODRIVER (for example "dummy" or "disk").
//
// The device opens on a thread of its own, so the first frame never waits for the sound server
// or for SDL_mixer to be loaded; voices hold still until it pulls them. A device that does not
// open is said once, as a warning, in the next frame, and the output then plays as the null one
// does (voices move on with the frame's time), so sounds still end.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Starts opening the device, which pulls `mixer` on its audio thread once it is open.
    // Frame thread only.
    explicit SdlMixerAudioBackend(std::shared_ptr<AudioMixer> mixer);
    // Closes the device; the mixer is not pulled again once this returns.
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // "SDL_mixer"; "null" once the device has failed to open.
    std::string_view name() const override;
    // Reports a device that did not open, and then moves the voices on as the null output does.
    void frame(AudioMixer& mixer, double seconds) override;

private:
    enum class State { Opening, Open, Failed };

    std::shared_ptr<AudioMixer> mixer_;
    std::atomic<State> state_{State::Opening};
    std::string error_;  // written before state_ turns Failed
    bool reported_ = false;
    std::thread opener_;
};

}  // namespace platform
