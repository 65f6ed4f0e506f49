#pragma once
// Plays a sound through the sound manager, on its "SFX" or "VOICE" layer (so the settings'
// volumes apply). The action ends when the sound has played to its end; a looping sound never
// ends and plays on until it is stopped or the scene goes. A skip stops the sound, and the action
// then does not end.

#include <cstdint>
#include <memory>
#include <string>

#include "comicbook/ComicBookAction.h"
#include "comicbook/actions/TweenSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflection/Enum.h"

namespace VetraUtils::Sound {
class AudibleSound;
class SoundClip;
}  // namespace VetraUtils::Sound

namespace ComicBook::Actions {

// The sound layer of a SoundAction, named as the sound manager names it.
enum class SoundActionLayer : std::int32_t { SFX = 0, VOICE = 1 };

class SoundAction : public ComicBookAction {
    PLATFORM_COMPONENT(SoundAction)
public:
    std::shared_ptr<const platform::AudioClip> audioClip;
    // The clip definition's volume relative to its layer, clamped to 0..1 when it plays.
    float volume = 1;
    bool loop = false;
    SoundActionLayer layer = SoundActionLayer::VOICE;

    // The clip definition Init made, and the sound DoAction started.
    std::shared_ptr<VetraUtils::Sound::SoundClip> clip;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> aSound;

    // Adds audioClip to the current sound manager's layer named like `layer`.
    void Init() override;
    // Plays the clip; 0.
    float DoAction() override;
    // SANE, or why the action cannot run: it would loop for ever while the slide waits, or it
    // has no clip to play.
    std::string SanityCheck() override;
    // Stops the sound (which then raises no completion).
    void ForceFinish() override;

    // The same answer as an endless animated action's.
    static constexpr const char* kLoopingWaits = TweenSettings::kLoopingWaits;
    static constexpr const char* kNoClip = "audioClip is not set, there is nothing to play!";

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A comic-book action: plays a sound on the SFX or VOICE layer; it ends with the sound.");
        ComicBookAction::describeFields(f);
        f.field("audioClip", &SoundAction::audioClip);
        f.field("volume", &SoundAction::volume)
            .note("0..1, times the layer's volume");
        f.field("loop", &SoundAction::loop);
        f.field("layer", &SoundAction::layer);
    }
};

}  // namespace ComicBook::Actions

template <>
struct platform::EnumNames<ComicBook::Actions::SoundActionLayer> {
    using T = ComicBook::Actions::SoundActionLayer;
    static constexpr std::pair<std::string_view, T> values[] = {{"SFX", T::SFX}, {"VOICE", T::VOICE}};
};
