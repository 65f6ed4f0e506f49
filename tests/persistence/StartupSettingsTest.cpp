// The settings in the start-up sequence (steps 2 and 5) and the save-file key.

#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "persistence/ActionListSave.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/device/QualitySettings.h"
#include "platform/storage/Folders.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"

using namespace VetraUtils::Data;
using namespace persistence_test;

namespace {

// The demo product with one member of product.json changed.
class ProductCopy {
public:
    // Copies the whole demo folder, then rewrites only product.json. A null value removes the
    // member instead of storing null, which lets a test cover a missing member. dir() can be used
    // here because scratch_ is already constructed when the constructor body runs.
    ProductCopy(const std::string& member, const nlohmann::ordered_json& value) {
        fs::copy(platform::testing::Harness::sourceDir() / "content/demo", dir(),
                 fs::copy_options::recursive);
        auto settings = nlohmann::ordered_json::parse(slurp(dir() / "product.json"));
        if (value.is_null())
            settings.erase(member);
        else
            settings[member] = value;
        spit(dir() / "product.json", settings.dump(2));
    }
    fs::path dir() const { return scratch_.path() / "demo"; }

private:
    platform::testing::ScratchFolder scratch_;
};

// Runs the real start-up on the demo product, or on another one passed in. Tests put files in
// data() before run() to act as an earlier install, and look at the engine, log and files
// afterwards.
struct Startup : ::testing::Test {
    explicit Startup(std::optional<fs::path> product = std::nullopt)
        : h({.product = product ? *product : fs::path("content/demo")}) {}
    // Stepping ends when the Interface scene is active, when the engine stops, or after 300. A
    // true result therefore covers a stopped engine as well, so a test that needs the interface
    // checks the scene name itself.
    bool run() {
        h.loadScene("Startup");
        return h.stepUntil(
            [&] { return h.engine().scenes().activeSceneName() == "Interface" || h.engine().stopped(); },
            300);
    }
    fs::path data() const { return platform::storage::Folders::under(h.dataDir()).persistentData; }

    platform::testing::Harness h;
};

}  // namespace

TEST_F(Startup, TheSettingsAreLoadedAndBecomeTheCurrentSettings) {
    ASSERT_TRUE(run());
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Interface");
    ASSERT_NE(SaveDataManager::instance(), nullptr);
    EXPECT_EQ(SettingsFactory::Settings(), SaveDataManager::instance());
    EXPECT_TRUE(fs::exists(data() / "settings.sav.sav"));
    EXPECT_TRUE(fs::exists(data() / "progress.sav.sav"));
    EXPECT_EQ(decrypt(slurp(data() / "progress.sav.sav")), R"({"CURRENT_CHAPTER":"0", "ACTION_INDEX":"0"})");
    EXPECT_EQ(SettingsFactory::Settings()->QualityLevel(), 2);
    // The settings come before the main interface is asked for.
    auto lines = h.log().lines();
    // lines.size() stands for "not found yet", and the loop keeps only the first match of each
    // text. If the flush was never logged, flushed stays at the end and cannot be less than
    // loading, so the check fails.
    std::size_t flushed = lines.size(), loading = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (flushed == lines.size() && lines[i].text == "Flushing save file settings.sav") flushed = i;
        if (loading == lines.size() && lines[i].text.find("Loading:Interface") != std::string::npos)
            loading = i;
    }
    EXPECT_LT(flushed, loading);
}

// A new file takes the current level, so stored and current are equal and the platform is left
// alone.
TEST_F(Startup, TheStoredQualityEqualToTheCurrentOneIsNotSetAgain) {
    ASSERT_TRUE(run());
    EXPECT_EQ(platform::QualitySettings::switchCount(), 0);
}

TEST_F(Startup, ADifferentStoredQualityIsApplied) {
    // The test needs the key to encrypt the file it prepares. It is cleared again so that the
    // start-up has to supply the key itself, from the product.
    Crypto::setSaveFileKey(kKey);
    spit(data() / "settings.sav.sav", encrypt(R"({"QUALITY":"0", "VERSION":"8"})"));
    Crypto::clearSaveFileKey();
    ASSERT_TRUE(run());
    EXPECT_EQ(platform::QualitySettings::currentLevel(), 0);
    // Exactly one switch: the level is applied once and not repeated later in the start-up.
    EXPECT_EQ(platform::QualitySettings::switchCount(), 1);
}

TEST_F(Startup, AStoredQualityOutsideThePlatformsLevelsIsNotApplied) {
    Crypto::setSaveFileKey(kKey);
    spit(data() / "settings.sav.sav", encrypt(R"({"QUALITY":"7", "VERSION":"8"})"));
    Crypto::clearSaveFileKey();
    ASSERT_TRUE(run());
    EXPECT_EQ(platform::QualitySettings::switchCount(), 0);
    // The settings manager replaces it by the current level as it reads the file.
    EXPECT_TRUE(h.log().contains(platform::LogLevel::Warning, "QUALITY (7) is outside its range"));
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Interface");
}

// The three stored volumes differ from one another and from the new-file values 0.126, 0.7 and 1,
// so a mixed-up layer or a default would show.
TEST_F(Startup, TheStoredVolumesReachTheSoundLayersAndEveryNewSoundManager) {
    using VetraUtils::Sound::SoundManager;
    Crypto::setSaveFileKey(kKey);
    spit(data() / "settings.sav.sav",
         encrypt(R"({"BACKGROUND_VOLUME":"0.2", "SFX_VOLUME":"0.3", "VOICE_VOLUME":"0.4", "VERSION":"8"})"));
    Crypto::clearSaveFileKey();
    ASSERT_TRUE(run());
    // Fetches the sound manager anew on each call, because the reset below replaces it and a kept
    // pointer would refer to the old one.
    const auto volume = [](const std::string& name) {
        return SoundManager::getInstance()->getLayerByName(name)->Volume();
    };
    EXPECT_FLOAT_EQ(volume("BACKGROUND"), 0.2f);
    EXPECT_FLOAT_EQ(volume("SFX"), 0.3f);
    EXPECT_FLOAT_EQ(volume("VOICE"), 0.4f);
    VetraUtils::Sound::SoundState::current().reset();
    EXPECT_FLOAT_EQ(volume("SFX"), 0.3f);  // a new manager gets them too
    EXPECT_TRUE(h.log().contains("Sound Manager recreated aplying volume!"));
    // The setter has to reach the layer of the recreated manager, not the one that existed when
    // the settings were loaded.
    SettingsFactory::Settings()->setVoiceVolume(0.9f);
    EXPECT_FLOAT_EQ(volume("VOICE"), 0.9f);
}

TEST_F(Startup, TheKeyIsNeverLogged) {
    ASSERT_TRUE(run());
    for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
}

TEST_F(Startup, LeftoverTemporaryFilesGoAtStart) {
    const auto leftover = data() / ".settings.sav.sav.00ff00ff00ff00ff.partial-write";
    spit(leftover, "half a write");
    // Dated one hour back so that it counts as left over from an earlier run and not as a write of
    // this one.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(run());
    EXPECT_FALSE(fs::exists(leftover));
}

namespace {

// The parameter is a JSON value and not a string, so that a number and a missing member can be
// tried as well.
struct BadKey : ::testing::TestWithParam<nlohmann::ordered_json> {};

}  // namespace

TEST_P(BadKey, StopsTheStartUpWithAClearError) {
    ProductCopy product("saveFileKey", GetParam());
    {
        platform::testing::Harness h({.product = product.dir()});
        h.loadScene("Startup");
        h.stepUntil([&] { return h.engine().stopped(); }, 300);
        EXPECT_TRUE(h.engine().stopped());
        EXPECT_NE(h.engine().exitCode(), 0);
        // Stops the test here if there is no message, since the next lines dereference it.
        ASSERT_TRUE(h.engine().failure());
        EXPECT_NE(h.engine().failure()->find("product.json: member \"saveFileKey\""), std::string::npos)
            << *h.engine().failure();
        // The message names the file and the member but must not repeat the rejected key. Only
        // strings are looked for, because get<std::string>() throws on the number and on null.
        if (GetParam().is_string()) {
            EXPECT_EQ(h.engine().failure()->find(GetParam().get<std::string>()), std::string::npos);
        }
        // The key is checked before any settings are written, so a bad one leaves no settings file
        // behind.
        EXPECT_FALSE(fs::exists(platform::storage::Folders::under(h.dataDir()).persistentData / "settings.sav.sav"));
        EXPECT_NE(h.engine().scenes().activeSceneName(), "Interface");
    }
}

// "ăbcdefg" has seven characters but takes eight bytes in UTF-8, and 12345678 has eight digits but
// is a number, not a string. The last value is null, for which ProductCopy removes the member.
INSTANTIATE_TEST_SUITE_P(Keys, BadKey,
                         ::testing::Values(nlohmann::ordered_json("short"),
                                           nlohmann::ordered_json("nine chars"),
                                           nlohmann::ordered_json("ăbcdefg"),
                                           nlohmann::ordered_json(12345678), nlohmann::ordered_json()));

TEST(StartupFolders, WithoutChosenFoldersTheProductsXdgFoldersAreUsed) {
    platform::testing::ScratchFolder xdg;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below.
    const std::string previous = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    {
        // As a program that chose no folders.
        platform::testing::Harness h({.product = "content/demo", .chooseFolders = false});
        h.loadScene("Startup");
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface"; }, 300));
        EXPECT_EQ(platform::storage::Folders::persistentData(), xdg.path() / "magazine-demo");
        EXPECT_TRUE(fs::exists(xdg.path() / "magazine-demo" / "settings.sav.sav"));
    }
    // A variable that was unset before is removed again, not set to an empty string, so later
    // tests in this process see the same environment.
    if (old)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
