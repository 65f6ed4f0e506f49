#include "startup/GlobalInit.h"

#include "interface/MovieConfig.h"
#include "navigation/LoadingScreen.h"
#include "navigation/Navigator.h"
#include "network/ConnectivityChecker.h"
#include "network/OnlineLogger.h"
#include "persistence/SettingsFactory.h"
#include "persistence/StartupSettings.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "startup/ProductConfig.h"
#include "startup/ServicesInit.h"

using platform::Log;

namespace {

// The steps of the start-up that belong to the settings, the sound layers and the connectivity
// check. Each is the one place where its part of the sequence happens.

// Makes the settings manager the current settings (reads or creates the settings file).
void loadSettings() { VetraUtils::Data::loadSettingsAtStartup(); }

// Starts the connectivity check when the videos are streamed rather than stored offline.
void startConnectivityCheckIfStreaming() {
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    if (settings && !settings->OfflineVideoStorage()) ConnectivityChecker::CheckInternet();
}

// Switches the platform to the stored quality level when it differs from the current one.
void applyStoredQuality() { VetraUtils::Data::applyStoredQualityAtStartup(); }

// Sets the BACKGROUND, SFX and VOICE layers to the stored volumes, in that order. Asking for the
// sound manager makes it.
void applyStoredVolumes() {
    using VetraUtils::Sound::SoundManager;
    auto manager = SoundManager::getInstance();
    auto volumes = currentStoredVolumes();
    if (!volumes) return;
    manager->getLayerByName(SoundManager::BACKGROUND)->setVolume(volumes->background);
    manager->getLayerByName(SoundManager::SFX)->setVolume(volumes->sfx);
    manager->getLayerByName(SoundManager::VOICE)->setVolume(volumes->voice);
}

}  // namespace

void GlobalInit::onCreate() {
    auto& services = sceneObject().addComponent<ServicesInit>();
    services.ServicesInitComplete.add(this, [this](bool result) { OnServicesInitComplete(result); });
    OnlineLogger::Init();
}

void GlobalInit::OnServicesInitComplete(bool result) {
    Log::info(std::string("Services initialised: ") + (result ? "True" : "False"));
    platform::Device::setNeverSleep();
    startRoutine(DoGlobalInit(this));
}

platform::Routine GlobalInit::DoGlobalInit(GlobalInit* self) {
    co_yield platform::waitEndOfFrame();
    loadSettings();
    startConnectivityCheckIfStreaming();
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(self->loadingScreenTemplate);
    applyStoredQuality();
    applyStoredVolumes();
    self->versionCheckDone(VersionCheckState::OK);
}

void GlobalInit::versionCheckDone(VersionCheckState state) {
    if (state == VersionCheckState::OK) Log::info("Client has right version.");
    else if (state == VersionCheckState::NEWER_ON_SERVER) Log::info("Server has newer version!");
    else Log::info("Version check failed, move on!");
    Navigator::getInstance().LoadLevel(firstSceneAfterStartup());
}

std::string GlobalInit::firstSceneAfterStartup() {
    // With the videos stored offline, the downloader brings them up to date first and then
    // opens "Interface" itself.
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    if (!settings || !settings->OfflineVideoStorage()) return "Interface";
    if (Navigator::hasScene("VideoDownloader")) return "VideoDownloader";
    Log::warning("Offline video storage is on, but the product has no VideoDownloader scene: the videos are not "
                 "downloaded.");
    return "Interface";
}

void GlobalInit::openLogo() {
    MovieConfig::Create("logo.mp4", "VideoDownloader", "VideoDownloader", false, false, false, false, false,
                        MovieConfig::MovieType::STREAMING_ASSETS, true);
    Navigator::getInstance().LoadLevel("VideoPlayer");
}

void GlobalInit::loadPrivacyPolicy() {
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    bool accepted = settings && settings->AcceptedPrivacyPolicy();
    Navigator::getInstance().LoadLevel(accepted ? "Interface" : "PrivacyPolicy");
}
