/*
 * Connects the settings controls to the stored settings and keeps the two kinds of change apart.
 * The first Activate runs init, which fetches the settings and wires the buttons; every Activate
 * then reloads the controls before showing the canvas. Volume moves go straight to the settings,
 * while quality and offline storage wait in the controls until applyVisuals. Closing by the close
 * button drops a waiting choice, since the next Activate reads the current values again.
 */
#include "interface/SettingsCanvas.h"

#include <cctype>

#include "input/MouseEventProccessor.h"
#include "persistence/ActionListSave.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/QualitySettings.h"
#include "startup/LanguageProvider.h"

using VetraUtils::Data::ActionListSave;
using VetraUtils::Data::SettingsFactory;

// Runs once, guarded by initDone: a second run would add the click listeners again, and one click
// would then step the quality twice.
void SettingsCanvas::init() {
    initDone = true;
    settings = SettingsFactory::Settings();
    InterfaceCanvasElement::onCreate();
    if (qualityButtons.size() < 2)
        platform::Log::warning("SettingsCanvas: qualityButtons has " + std::to_string(qualityButtons.size()) +
                               " buttons instead of 2; the missing ones do nothing.");
    if (qualityButtons.size() > 0 && qualityButtons[0]) qualityButtons[0]->onClick.add(this, [this] { changeQuality(-1); });
    if (qualityButtons.size() > 1 && qualityButtons[1]) qualityButtons[1]->onClick.add(this, [this] { changeQuality(+1); });
    if (applyButton) applyButton->onClick.add(this, [this] { applyVisuals(); });
    if (closeButton) closeButton->onClick.add(this, [this] { closeMe(); });
    if (resetProgressButton) resetProgressButton->onClick.add(this, [this] { doResetProgress(); });
    if (offlineVidToggle) offlineVidToggle->sceneObject().setActive(true);
}

void SettingsCanvas::Activate() {
    if (!initDone) init();
    if (!settings) {
        platform::Log::error("SettingsCanvas: there are no settings to show.");
        return;
    }
    auto& pointer = MouseEventProccessor::Instance();
    pointer.setCaptureEvents(false);
    if (offlineVidToggle) offlineVidToggle->setIsOn(settings->OfflineVideoStorage());
    if (qualityText) qualityText->text = shownQualityName(settings->QualityLevelName());
    currentQualityIndex = platform::QualitySettings::currentLevel();
    // The sliders take the stored volumes with no listener, so opening writes nothing back.
    for (auto* slider : {sfxVolumeSlider.get(), voiceVolumeSlider.get()})
        if (slider) slider->onValueChanged.removeAll();
    // The value is set before the listener is added, and the listener of the previous opening is
    // already gone, so each move is stored once however often the canvas was opened.
    if (sfxVolumeSlider) {
        sfxVolumeSlider->setValue(settings->sfxVolume());
        sfxVolumeSlider->onValueChanged.add(this, [this](float v) { sfxVolumeChange(v); });
    }
    if (voiceVolumeSlider) {
        voiceVolumeSlider->setValue(settings->voiceVolume());
        voiceVolumeSlider->onValueChanged.add(this, [this](float v) { voiceVolumeChange(v); });
    }
    pointer.setCaptureEvents(false);
    show(true);
}

// "High" becomes "QUALITY_HIGH". The unsigned char matters because toupper is undefined for
// negative values.
std::string SettingsCanvas::shownQualityName(const std::string& level) {
    std::string label = "QUALITY_";
    for (unsigned char c : level) label += static_cast<char>(std::toupper(c));
    const auto& table = VetraUtils::Common::LanguageProvider::currentLanguage();
    return table.hasText(label) ? table.getText(label) : level;
}

// Steps stop at both ends without wrapping: with three levels and index 2, +1 gives 3 and nothing
// changes.
void SettingsCanvas::changeQuality(int direction) {
    const int next = currentQualityIndex + direction;
    const auto names = platform::QualitySettings::names();
    if (next < 0 || next >= static_cast<int>(names.size())) return;
    currentQualityIndex = next;
    if (qualityText) qualityText->text = shownQualityName(names[static_cast<std::size_t>(next)]);
}

// Needs no null check, as Activate adds the slider listeners only after finding settings.
void SettingsCanvas::sfxVolumeChange(float value) { settings->setSfxVolume(value); }

void SettingsCanvas::voiceVolumeChange(float value) { settings->setVoiceVolume(value); }

void SettingsCanvas::applyVisuals() {
    if (offlineVidToggle) settings->setOfflineVideoStorage(offlineVidToggle->isOn());
    invoke([this] { closeMe(); }, 0.1);
    // An unchanged level is neither stored nor set again.
    if (currentQualityIndex != settings->QualityLevel()) {
        settings->setQualityLevel(currentQualityIndex);
        platform::QualitySettings::setLevel(currentQualityIndex);
    }
}

void SettingsCanvas::closeMe() {
    show(false);
    dispatchClosed();
}

void SettingsCanvas::doResetProgress() {
    auto& save = ActionListSave::getInstance();
    save.setCurrentChapterIndex(0);
    save.setCurrentActionIndex(0);
    save.applySettingsChange();
}
