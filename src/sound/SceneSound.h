#pragma once
// A clip that a scene plays through the sound manager when it starts: authored on the object it
// plays on, on a layer by name, after an optional delay, once or looping.
//
//   { "type": "SceneSound", "clip": "sounds/welcome", "layer": "VOICE", "delay": 0.5 }

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace VetraUtils::Sound {

class AudibleSound;

class SceneSound : public platform::Component {
    PLATFORM_COMPONENT(SceneSound)
public:
    std::shared_ptr<const platform::AudioClip> clip;
    std::string layer = "SFX";
    float delay = 0;
    bool loop = false;

    // The sound once it plays.
    const std::shared_ptr<AudibleSound>& sound() const { return sound_; }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A sound of the scene on one of the sound layers BACKGROUND, SFX or VOICE.");
        f.field("clip", &SceneSound::clip);
        f.field("layer", &SceneSound::layer);
        f.field("delay", &SceneSound::delay);
        f.field("loop", &SceneSound::loop);
    }

protected:
    void start() override;

private:
    static platform::Routine playAfter(SceneSound* self, float seconds);
    void playNow();
    std::shared_ptr<AudibleSound> sound_;
};

}  // namespace VetraUtils::Sound
