#pragma once
// The silent output: voices advance by each frame's unscaled time, so positions, natural ends
// and loops behave as they would on a device, deterministically.

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    void frame(AudioMixer& mixer, double seconds) override;
};

}  // namespace platform
