/*
 * Colours a sprite by the stored result of the last game and, on the first start only, makes sure
 * settings exist and copies their volumes to the sound layers.
 */
#include "interface/DebugBuildStateIndicator.h"

#include "interface/DebugBuildGameEndState.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using VetraUtils::Data::SettingsFactory;
using VetraUtils::Sound::SoundManager;

void DebugBuildStateIndicator::start() {
    if (firstConstruct.get()) {
        // Cleared at once, so a later return to this scene does not set the layer volumes again.
        firstConstruct = false;
        // Started from the debug scene, the start-up has not set the settings; after it, they
        // stay as they are.
        if (!SettingsFactory::Settings()) SettingsFactory::setSettingsReference(&VetraUtils::Data::SaveDataManager::getInstance());
        if (auto* settings = SettingsFactory::Settings()) {
            auto manager = SoundManager::getInstance();
            if (auto l = manager->getLayerByName(SoundManager::BACKGROUND)) l->setVolume(settings->backgroundVolume());
            if (auto l = manager->getLayerByName(SoundManager::SFX)) l->setVolume(settings->sfxVolume());
            if (auto l = manager->getLayerByName(SoundManager::VOICE)) l->setVolume(settings->voiceVolume());
        }
    }
    // 1 gives green and 0, like other values, gives red; -1 leaves the sprite's own colour.
    const int state = DebugBuildGameEndState::lastState.get();
    if (state != -1 && sRenderer)
        sRenderer->color = state == 1 ? platform::Color{0, 1, 0, 1} : platform::Color{1, 0, 0, 1};
}
