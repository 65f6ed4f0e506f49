#pragma once
// The settings canvas: effects and voice volumes (stored at once as the sliders move), the
// quality level (chosen with two buttons, applied only by the apply button), the offline-video
// switch (applied with the quality) and a button that resets the saved progress.

#include <vector>

#include "interface/InterfaceCanvasElement.h"
#include "persistence/ISettings.h"
#include "platform/reflection/ContentCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class SettingsCanvas : public InterfaceCanvasElement {
    PLATFORM_COMPONENT(SettingsCanvas)
public:
    platform::Ref<platform::ui::Text> qualityText;
    // Element 0 lowers the quality level, element 1 raises it.
    std::vector<platform::Ref<platform::ui::Button>> qualityButtons;
    platform::Ref<platform::ui::Button> applyButton, closeButton, resetProgressButton;
    platform::Ref<platform::ui::Slider> sfxVolumeSlider, voiceVolumeSlider;
    platform::Ref<platform::ui::Toggle> offlineVidToggle;

    VetraUtils::Data::ISettings* settings = nullptr;
    bool initDone = false;
    // The quality level chosen on the canvas, not yet applied.
    int currentQualityIndex = 0;

    void Activate() override;
    // Hides the canvas and raises ElementClosed at once.
    void closeMe() override;
    // Saved chapter and action back to 0, written to the progress file.
    void doResetProgress();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The settings canvas: volumes, resolution, quality and offline storage.");
        f.field("qualityText", &SettingsCanvas::qualityText);
        f.field("qualityButtons", &SettingsCanvas::qualityButtons);
        f.field("applyButton", &SettingsCanvas::applyButton);
        f.field("closeButton", &SettingsCanvas::closeButton);
        f.field("resetProgressButton", &SettingsCanvas::resetProgressButton);
        f.field("sfxVolumeSlider", &SettingsCanvas::sfxVolumeSlider);
        f.field("voiceVolumeSlider", &SettingsCanvas::voiceVolumeSlider);
        f.field("offlineVidToggle", &SettingsCanvas::offlineVidToggle);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

private:
    void init();
    void applyVisuals();
    void changeQuality(int direction);
    // A quality level's name as the child reads it: the text table's "QUALITY_<NAME>", else the name.
    static std::string shownQualityName(const std::string& level);
    void sfxVolumeChange(float value);
    void voiceVolumeChange(float value);
};
