#pragma once
// The audio module's part in the frame: at the start of each frame it lets the output move on,
// silences the sources whose objects were deactivated or disabled, and tells the listeners of
// the sources that stopped.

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

    // A source that plays: silenced once its object is inactive or it is disabled. O(1).
    void watch(AudioSource& source);
    // A source that goes (its destruction); O(1), harmless when it is not watched.
    void unwatch(AudioSource& source);

    // The frame's start: lets the output move on, silences the sources whose objects went
    // inactive, tells the listeners of those that stopped.
    void pollInput() override;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    // Null: a source that went; the watched sources know their slots and leave by them, and
    // the system forgets them all when it goes first (the engine's end).
    std::vector<AudioSource*> watched_;
};

}  // namespace platform
