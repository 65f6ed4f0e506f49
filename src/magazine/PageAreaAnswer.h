#pragma once
// What a click on a page area does: an area named like a detail of the spread on show ("6_2")
// opens that detail; any other area says its spoken caption, the voice resource named like the
// area ("{voiceLocationInResources}6_3"), on the "VOICE" layer, while `speakingIndicator` (optional)
// shows at the area's upper right corner. A new answer or a page turn stops the last voice. While
// a detail or the contents are open, areas under them answer nothing.
//
//   { "type": "PageAreaAnswer", "areaManager": "#reader/DefaultAreaManager",
//     "reader": "#reader/VirtualRevista", "voiceLocationInResources": "magazine/voices/",
//     "speakingIndicator": "#speaking" }

#include <cstdint>
#include <memory>
#include <string>

#include "magazine/DefaultAreaManager.h"
#include "magazine/VirtualRevista.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/Fields.h"
#include "platform/reflection/ContentCheck.h"

namespace VetraUtils::Sound {
class AudibleSound;
}

class PageAreaAnswer : public platform::Component {
    PLATFORM_COMPONENT(PageAreaAnswer)
public:
    platform::Ref<DefaultAreaManager> areaManager;
    platform::Ref<VirtualRevista> reader;
    std::string voiceLocationInResources;
    platform::Ref<platform::SceneObject> speakingIndicator;

    enum class Answer { None, Detail, Voice };
    // Answers a click on the area of this metadata.
    Answer answer(const std::string& metadata);
    // Whether an area's metadata may name a voice: letters, digits, "_" and "-" only.
    static bool plainName(const std::string& metadata);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Answers a click on a page area: opens the detail the area names, or plays the area's spoken caption.");
        f.field("areaManager", &PageAreaAnswer::areaManager);
        f.field("reader", &PageAreaAnswer::reader);
        f.field("voiceLocationInResources", &PageAreaAnswer::voiceLocationInResources);
        f.field("speakingIndicator", &PageAreaAnswer::speakingIndicator);
    }
    // What `magazine --check` asks of it beyond reading its fields (MagazineChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
    void onDestroy() override;

private:
    void stopSpeaking();
    void showIndicator(const std::string& metadata, float seconds);
    std::uint64_t voiceGeneration_ = 0;
    std::shared_ptr<VetraUtils::Sound::AudibleSound> speaking_;
};
