// Sound that reaches a device: SDL's disk driver writes what the output mixes to a file.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "persistence/ISettings.h"
#include "persistence/SettingsFactory.h"
#include "platform/storage/Folders.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "sound/AudibleSound.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

namespace fs = std::filesystem;
using VetraUtils::Sound::SoundManager;

namespace {

struct Loudness {
    std::size_t frames = 0;
    float peak = 0;
};

// The disk driver writes the device format: 32-bit float stereo.
Loudness measure(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    Loudness l;
    l.frames = samples.size() / 2;
    for (float v : samples) l.peak = std::max(l.peak, std::abs(v));
    return l;
}

// Plays the demo's welcome clip on the VOICE layer at `layerVolume` for a fifth of a second.
Loudness playWelcome(const fs::path& raw, float layerVolume) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        platform::testing::Harness h({.product = "content/demo", .audio = platform::AudioSystem::Output::SdlMixer});
        EXPECT_EQ(platform::AudioSystem::get().outputName(), "SDL_mixer");
        auto manager = SoundManager::getInstance();
        manager->getLayerByName(SoundManager::VOICE)->setVolume(layerVolume);
        auto sound = manager->Play(manager->addSound(platform::AudioClip::load("sounds/welcome"), "VOICE"));
        EXPECT_TRUE(sound && sound->isPlaying());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return measure(raw);
}

}  // namespace

TEST(AudioOutput, ALayerAtZeroIsSilentOnTheDeviceAndAtOneIsHeard) {
    platform::testing::ScratchFolder dir;
    auto loud = playWelcome(dir.path() / "loud.raw", 1.0f);
    auto muted = playWelcome(dir.path() / "muted.raw", 0.0f);
    EXPECT_GT(loud.frames, 2048u);
    EXPECT_GT(loud.peak, 0.1f);
    EXPECT_GT(muted.frames, 2048u);
    EXPECT_EQ(muted.peak, 0.0f);
}

// A headless run of the program that plays through SDL's disk driver into `raw`; its output, or
// empty when it failed.
static std::string runDemo(const fs::path& raw, const fs::path& data) {
    auto r = platform::testing::runWithoutDisplay(
        MAGAZINE_BINARY,
        {"--content", (platform::testing::Harness::sourceDir() / "content/demo").string(), "--headless", "--audio",
         "sdl", "--frames", "600", "--log-level", "warning", "--data-dir", data.string()},
        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
    return r.exitCode == 0 ? r.out : std::string();
}

TEST(AudioOutput, TheDemoProgramSpeaksItsWelcomeUnlessTheStoredVoiceVolumeIsZero) {
    platform::testing::ScratchFolder dir;
    ASSERT_NE(runDemo(dir.path() / "first.raw", dir.path() / "data").find("scene: Interface"), std::string::npos);
    auto heard = measure(dir.path() / "first.raw");
    EXPECT_GT(heard.frames, 4096u);
    EXPECT_GT(heard.peak, 0.1f);

    // The user turns the voices off in the settings; the next run is silent.
    {
        platform::testing::Harness h({.product = "content/demo", .dataDir = dir.path() / "data"});
        h.loadScene("Startup");
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface"; }));
        VetraUtils::Data::SettingsFactory::Settings()->setVoiceVolume(0.0f);
        h.step(30);
    }
    ASSERT_NE(runDemo(dir.path() / "second.raw", dir.path() / "data").find("scene: Interface"), std::string::npos);
    auto silent = measure(dir.path() / "second.raw");
    EXPECT_GT(silent.frames, 4096u);
    EXPECT_EQ(silent.peak, 0.0f);
}
