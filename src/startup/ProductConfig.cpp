/*
 * Publishes the product's configuration when its component is created: it reports fields left
 * undefined, hands the chapters to the action list and connects to the sound manager. Each sound
 * manager created while the component is subscribed gets the stored volumes. Destruction undoes
 * the subscription and the published instance.
 */
#include "startup/ProductConfig.h"

#include "interface/ActionList.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using VetraUtils::Sound::SoundManager;

ProductConfig* ProductConfig::getInstance() { return instance; }

std::vector<std::pair<const char*, const std::string*>> ProductConfig::textFields() const {
    // The pointers refer to this component's own members, so the list must not outlive it.
    return {{"PRODUCT_NAME", &PRODUCT_NAME},
            {"PRODUCT_ID", &PRODUCT_ID},
            {"VERSION_STRING", &VERSION_STRING},
            {"SAVEFILE_FOLDER_NAME", &SAVEFILE_FOLDER_NAME},
            {"SETTINGS_FILE_NAME", &SETTINGS_FILE_NAME},
            {"STREAMING_URL_BASE", &STREAMING_URL_BASE},
            {"DOWNLOAD_URL_BASE", &DOWNLOAD_URL_BASE},
            {"VERSION_FILE_NAME", &VERSION_FILE_NAME},
            {"UPDATE_URL", &UPDATE_URL},
            {"CRASH_REPORTING_UUID", &CRASH_REPORTING_UUID}};
}

void ProductConfig::onCreate() {
    platform::Log::info("VERSION:" + VERSION_STRING);
    sceneObject().setPersistent();
    instance = this;

    // Builds a comma-separated list: with only PRODUCT_ID and UPDATE_URL left at their default and
    // no chapters, it becomes "PRODUCT_ID,UPDATE_URL,chapters".
    std::string undefined;
    for (auto& [name, value] : textFields())
        if (*value == "UNDEFINED") undefined += (undefined.empty() ? "" : ",") + std::string(name);
    if (chapters.empty()) undefined += (undefined.empty() ? "" : ",") + std::string("chapters");
    if (!undefined.empty() && sceneObject().name() != "CONFIG_DEBUG")
        platform::Log::warning("The following are/is UNDEFINED: " + undefined);

    for (const CapitolList& chapter : chapters)
        ActionList::AddCapitol(
            std::vector<InterfaceAction>(chapter.elements.begin(), chapter.elements.end()));

    SoundManager::OnSoundManagerCreated.add(
        this, [this](SoundManager& manager) { OnSoundManagerCreated(manager); });
    SoundManager::setMixer(defaultAudioMixer);
}

void ProductConfig::OnSoundManagerCreated(SoundManager& manager) {
    platform::Log::info("Sound Manager recreated aplying volume!");
    auto volumes = currentStoredVolumes();
    // Without current settings the new manager's layers keep the volumes they already have.
    if (!volumes) return;
    manager.getLayerByName(SoundManager::SFX)->setVolume(volumes->sfx);
    manager.getLayerByName(SoundManager::VOICE)->setVolume(volumes->voice);
    manager.getLayerByName(SoundManager::BACKGROUND)->setVolume(volumes->background);
}

void ProductConfig::onDestroy() {
    // The handler captures this, so it must be removed before the component is gone.
    SoundManager::OnSoundManagerCreated.removeOwner(this);
    // A later component may have taken over the instance; only the one still published clears it.
    if (instance == this) instance = nullptr;
}

std::optional<StoredVolumes> currentStoredVolumes() {
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    if (!settings) return std::nullopt;
    // Filled by position: the order must stay background, sfx, voice, since swapped floats would
    // still compile.
    return StoredVolumes{settings->backgroundVolume(), settings->sfxVolume(), settings->voiceVolume()};
}
