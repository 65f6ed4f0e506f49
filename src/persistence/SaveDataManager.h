#pragma once
// The settings manager: the user's settings in the settings file, a save file named by
// the product configuration, offered as typed properties. Created on first use; reads or creates
// the file, brings files of older versions up to SETTINGS_FILE_VERSION, and adds any setting a
// file lacks with its new-file value.

#include <memory>
#include <string>

#include "persistence/ISettings.h"
#include "persistence/SaveFile.h"

namespace VetraUtils::Data {

class SaveDataManager : public ISettings {
public:
    static constexpr int SETTINGS_FILE_VERSION = 8;

    static SaveDataManager& getInstance();
    // The manager, or null before the first getInstance().
    static SaveDataManager* instance();

    float backgroundVolume() override;
    void setBackgroundVolume(float value) override;
    float sfxVolume() override;
    void setSfxVolume(float value) override;
    float voiceVolume() override;
    void setVoiceVolume(float value) override;
    float MovieVolume() override;
    void setMovieVolume(float value) override;
    int QualityLevel() override;
    void setQualityLevel(int value) override;
    std::string QualityLevelName() override;
    bool playedIntro() override;
    void setPlayedIntro(bool value) override;
    bool OfflineVideoStorage() override;
    void setOfflineVideoStorage(bool value) override;
    bool AcceptedPrivacyPolicy() override;
    void setAcceptedPrivacyPolicy(bool value) override;
    bool GGSAutoLogin() override;
    void setGGSAutoLogin(bool value) override;
    bool isFullScreen() override { return _isFullScreen; }
    void setIsFullScreen(bool value) override { _isFullScreen = value; }
    platform::Resolution resolution() override;
    void setResolution(platform::Resolution value) override;
    platform::Resolution getActualCurrentResolution() override;

    bool GGSAskState();
    void setGGSAskState(bool value);

    // Drops every subscriber of SettingsChanged.
    void resetSettingsChangedEvent();

    SaveFile& saveFile() { return *saveFile_; }

protected:
    void setCustomValue(const std::string& name, const CustomValue& value) override;
    bool getCustomValue(const std::string& name, CustomValue& result) override;

private:
    SaveDataManager();
    void writeNewFile();
    void updateOldFile();
    void addMissingSettings();
    platform::json::Member member(SettingsType type);
    void applyChange(SettingsType type);
    void setVolume(SettingsType type, float value, const char* layer);
    void setTruth(SettingsType type, bool value);

    std::unique_ptr<SaveFile> saveFile_;
    bool _isFullScreen = true;
};

}  // namespace VetraUtils::Data
