#pragma once
// The audio module's part in the frame: at the start of each frame it silences the sources
// whose objects were deactivated or disabled, then lets the output move on.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioBackend;
class AudioMixer;
class AudioSource;
class Engine;

class AudioSystem final : public EngineSystem {
public:
    enum class Output { Null, SdlMixer };

    AudioSystem(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Chooses the engine's output. The SDL_mixer output opens its device beside the frames and
    // falls back to playing as the null output does, with a warning in the next frame, when no
    // audio device opens. std::logic_error when the engine has one already.
    // Frame thread only.
    static AudioSystem& install(Engine& engine, Output output);
    // The running engine's audio; the null output when none was chosen.
    // std::logic_error without an engine. Frame thread only.
    static AudioSystem& get();

    // The mixer all sources play into. Frame thread only, as is every member below.
    AudioMixer& mixer() { return *mixer_; }
    // The same, shared (a source keeps it for its voice).
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    // The output's name: "null" or "SDL_mixer".
    std::string_view outputName() const;

    // A source that plays: silenced once its object is inactive or it is disabled.
    void watch(AudioSource& source);

    // The frame's start: silences sources whose objects went inactive, lets the output move on.
    void pollInput() override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> watched_;
};

}  // namespace platform
