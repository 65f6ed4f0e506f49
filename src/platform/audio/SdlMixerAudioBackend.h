#pragma once
// The real output: SDL_mixer's device, which pulls the mixer's sound on its audio thread.
// Honours SDL_AUDIODRIVER (for example "dummy" or "disk").

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    // std::runtime_error when no audio device opens.
    // Opens the device, which pulls `mixer` on its audio thread from now on.
    // Frame thread only.
    explicit SdlMixerAudioBackend(std::shared_ptr<AudioMixer> mixer);
    // Closes the device; the mixer is not pulled again once this returns.
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // "SDL_mixer".
    std::string_view name() const override { return "SDL_mixer"; }

private:
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace platform
