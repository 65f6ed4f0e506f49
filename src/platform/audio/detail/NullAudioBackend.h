#pragma once
// The silent output: voices advance by each frame's unscaled time, so positions, natural ends
// and loops behave as they would on a device, deterministically.

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
public:
    // "null".
    std::string_view name() const override { return "null"; }
    // Moves every playing voice on by `seconds`. Frame thread only.
    void frame(AudioMixer& mixer, double seconds) override;
};

}  // namespace platform
