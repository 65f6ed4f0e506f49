#pragma once
// Where the mixed sound goes: a real output device, or nowhere (the null output, which moves
// the voices on with the game clock so that a headless run plays sounds in the same time).

#include <memory>
#include <string_view>

namespace platform {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The output's name as logs and the command line give it ("null", "SDL_mixer").
    virtual std::string_view name() const = 0;
    // Once a frame, with the frame's unscaled duration.
    // Frame thread only.
    virtual void frame(AudioMixer& /*mixer*/, double /*seconds*/) {}
};

}  // namespace platform
