/*
 * Checks that the product configuration sets the mixer for sounds and logs a line for each sound
 * manager made while it exists, and that the real start-up scene creates such a manager. The tests
 * count that log line, so a configuration must be loaded before the first call to getInstance.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "sound/AudibleSound.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "startup/ProductConfig.h"

using VetraUtils::Sound::SoundManager;
using platform::LogLevel;

namespace {
// The spelling is part of the text being searched for and has to match the logged message.
constexpr const char* kLine = "Sound Manager recreated aplying volume!";
}

TEST(StartupSound, TheProductConfigurationRoutesSourcesAndHearsOfEveryNewManager) {
    platform::testing::Harness h;
    h.loadSceneText("Start", R"({"objects": [{"name": "CONFIG_DEBUG", "components": [
        {"type": "ProductConfig", "defaultAudioMixer": "Master"}]}]})");
    auto master = platform::AudioMixerGroup::named("Master");
    // The mixer is already set here, before any manager has been made.
    EXPECT_EQ(SoundManager::mixer(), master);

    auto m = SoundManager::getInstance();
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 1u);
    // A second call returns the existing manager, so the count stays at 1.
    SoundManager::getInstance();
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 1u);
    auto clip = std::make_shared<const platform::AudioClip>("c", std::vector<float>(2 * platform::kAudioSampleRate));
    auto sound = m->Play(m->addSound(clip));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->audioSource()->outputAudioMixerGroup(), master);

    // Every manager made later is heard of, also after scene changes (the configuration stays).
    VetraUtils::Sound::SoundState::current().reset();
    // After the reset there is no current manager, so this call makes a new one and the count
    // rises.
    SoundManager::getInstance();
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 2u);
    h.loadSceneText("Other", R"({"objects": []})");
    EXPECT_NE(ProductConfig::getInstance(), nullptr);
    VetraUtils::Sound::SoundState::current().reset();
    SoundManager::getInstance();
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 3u);

    // A configuration that went hears of nothing more.
    platform::destroyImmediate(ProductConfig::getInstance()->sceneObject());
    VetraUtils::Sound::SoundState::current().reset();
    SoundManager::getInstance();
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 3u);
}

TEST(StartupSound, TheStartUpMakesTheSoundManagerOnItsWayToTheInterface) {
    platform::testing::Harness h({.product = "content/demo"});
    h.loadScene("Startup");
    // The scene change takes some steps, so the test runs until the interface is active and fails
    // if that never happens.
    ASSERT_TRUE(h.stepUntil([] { return platform::Engine::current().scenes().activeSceneName() == "Interface"; }));
    EXPECT_EQ(h.log().count(LogLevel::Info, kLine), 1u);
    // Made in the start-up scene, the manager outlives it: no sound had played there.
    ASSERT_NE(SoundManager::current(), nullptr);
    EXPECT_EQ(SoundManager::current()->getLayerByName(SoundManager::VOICE)->Volume(), 1.0f);
}
