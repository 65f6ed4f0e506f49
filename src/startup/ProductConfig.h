#pragma once
// The per-product configuration, set where the start-up scene is authored and kept across
// scene changes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interface/CapitolList.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"

namespace VetraUtils::Sound {
class SoundManager;
}

// The stored volumes of the three standard sound layers.
struct StoredVolumes {
    float background;
    float sfx;
    float voice;
};
// The volumes of the current settings; none while no settings are current.
std::optional<StoredVolumes> currentStoredVolumes();

class ProductConfig : public platform::Component {
    PLATFORM_COMPONENT(ProductConfig)
public:
    static ProductConfig* getInstance();

    std::string PRODUCT_NAME = "UNDEFINED";
    std::string PRODUCT_ID = "UNDEFINED";
    std::string VERSION_STRING = "UNDEFINED";
    std::string SAVEFILE_FOLDER_NAME = "UNDEFINED";
    std::string SETTINGS_FILE_NAME = "UNDEFINED";
    std::string STREAMING_URL_BASE = "UNDEFINED";
    std::string DOWNLOAD_URL_BASE = "UNDEFINED";
    std::string VERSION_FILE_NAME = "UNDEFINED";
    std::string UPDATE_URL = "UNDEFINED";
    std::string CRASH_REPORTING_UUID = "UNDEFINED";

    // The mixer group of every audio source the sound manager makes (none: the platform's output).
    std::shared_ptr<platform::AudioMixerGroup> defaultAudioMixer;

    std::vector<CapitolList> chapters;

    // The text fields in declaration order, with their names.
    std::vector<std::pair<const char*, const std::string*>> textFields() const;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The product's configuration on its first scene: file names, server addresses and the chapters' play-lists.");
        f.field("PRODUCT_NAME", &ProductConfig::PRODUCT_NAME);
        f.field("PRODUCT_ID", &ProductConfig::PRODUCT_ID);
        f.field("VERSION_STRING", &ProductConfig::VERSION_STRING);
        f.field("SAVEFILE_FOLDER_NAME", &ProductConfig::SAVEFILE_FOLDER_NAME);
        f.field("SETTINGS_FILE_NAME", &ProductConfig::SETTINGS_FILE_NAME);
        f.field("STREAMING_URL_BASE", &ProductConfig::STREAMING_URL_BASE);
        f.field("DOWNLOAD_URL_BASE", &ProductConfig::DOWNLOAD_URL_BASE);
        f.field("VERSION_FILE_NAME", &ProductConfig::VERSION_FILE_NAME);
        f.field("UPDATE_URL", &ProductConfig::UPDATE_URL);
        f.field("CRASH_REPORTING_UUID", &ProductConfig::CRASH_REPORTING_UUID);
        f.field("defaultAudioMixer", &ProductConfig::defaultAudioMixer);
        f.field("chapters", &ProductConfig::chapters);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void OnSoundManagerCreated(VetraUtils::Sound::SoundManager& manager);

    // The running engine's instance.
    static inline platform::EngineOwned<ProductConfig*, ProductConfig> instance;
};
