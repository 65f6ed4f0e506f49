#pragma once
// Says the name of the interface element under the pointer: on the pointer's arrival it plays the
// clip definition of the "VOICE" layer named like its object, and stops it when the pointer
// leaves. `voice`, when given, is put on the "VOICE" layer at start (its file is named like the
// object, "voices/Steluta" for the object "Steluta"); without it, the clip must come from elsewhere.
//
//   { "type": "NameSayer", "voice": "voices/Steluta" }

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/PointerEvents.h"

namespace VetraUtils::Sound {
class AudibleSound;
class SoundClip;
class SoundManager;
}  // namespace VetraUtils::Sound

class NameSayer : public platform::Component,
                  public platform::ui::IPointerEnterHandler,
                  public platform::ui::IPointerExitHandler {
    PLATFORM_COMPONENT(NameSayer)
public:
    std::shared_ptr<VetraUtils::Sound::AudibleSound> playingSound;
    std::shared_ptr<VetraUtils::Sound::SoundManager> sManager;
    std::shared_ptr<const platform::AudioClip> voice;

    // Plays the name; a failure is swallowed (the sound manager says why). Frame thread only.
    void mouseEnter(const platform::ui::PointerEventData& data);
    // Stops the name. Frame thread only.
    void mouseExit(const platform::ui::PointerEventData& data);

    void onPointerEnter(const platform::ui::PointerEventData& data) override { mouseEnter(data); }
    void onPointerExit(const platform::ui::PointerEventData& data) override { mouseExit(data); }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Says the name of the interface element under the pointer: the VOICE clip named like its object.");
        f.field("voice", &NameSayer::voice);
    }
    // What `magazine --check` asks of it beyond reading its fields (SoundChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;

private:
    // The definition made of `voice`: the layer only refers to it.
    std::shared_ptr<VetraUtils::Sound::SoundClip> voiceClip_;
};
