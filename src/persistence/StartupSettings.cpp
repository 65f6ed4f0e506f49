#include "persistence/StartupSettings.h"

#include <string>

#include "persistence/ActionListSave.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveFileSetup.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/QualitySettings.h"

namespace VetraUtils::Data {

void loadSettingsAtStartup() {
    try {
        prepareSaveFiles();
    } catch (const std::exception& e) {
        platform::Engine::current().fail(std::string("The start-up stopped: ") + e.what());
        return;
    }
    SettingsFactory::setSettingsReference(&SaveDataManager::getInstance());
    // The progress record is opened with the settings, so that both save files exist from the
    // first run on; the main interface would open it a moment later anyway.
    ActionListSave::getInstance();
}

void applyStoredQualityAtStartup() {
    ISettings* settings = SettingsFactory::Settings();
    if (!settings) return;
    const int stored = settings->QualityLevel();
    if (stored < 0 || stored >= platform::QualitySettings::count()) {
        platform::Log::warning("The stored quality level " + std::to_string(stored) +
                               " is not one of the platform's quality levels; it is not applied.");
        return;
    }
    if (platform::QualitySettings::currentLevel() != stored) platform::QualitySettings::setLevel(stored);
}

}  // namespace VetraUtils::Data
