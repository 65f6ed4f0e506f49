// The settings manager.

#include <cmath>
#include <limits>
#include <vector>

#include "PersistenceFixture.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/SceneObject.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "startup/ProductConfig.h"

using namespace VetraUtils::Data;
using namespace persistence_test;

namespace {

// The exact text the first-start test expects in both copies, compared as one string, so key
// order, spacing and number formatting all count. Every value is a quoted string, numbers and
// truth values included. RESOLUTION and QUALITY hold what the test platform reports at that
// moment, 1920x1080 and level 2; a test that changes the screen or quality first gets other
// values.
const char* kNewFile =
    R"({"RESOLUTION":"1920x1080", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", )"
    R"("MOVIE_VOLUME":"1", "QUALITY":"2", "PLAYED_INTRO":"false", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", )"
    R"("VERSION":"8", "PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "OFFLINE_VIDEO":"false"})";

// Each test first prepares the stored copies or the platform, then calls manager(), whose first
// call in a run reads or creates the settings. Results are checked through the getters, the stored
// text, the log, the sound layers and the recorded events. restart() stands for closing and
// reopening the program, so a value read after it must come from storage.
class Settings : public PersistenceTest {
protected:
    // The configuration has to exist before manager() is first called, since the save folder and
    // file name come from it.
    Settings() { configure(); }
    // The product's configuration, as each run's first scene has it.
    static void configure() {
        auto& config = platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>();
        config.SAVEFILE_FOLDER_NAME = "demo";
        config.SETTINGS_FILE_NAME = "settings.sav";
    }

    // A settings file as an earlier install left it.
    void storeSettings(const std::string& json) {
        // Writes the same settings to the file and to the preference store, so that the result
        // does not depend on which copy is read. Call it before the run's first manager() call;
        // once the manager exists, its settings are already loaded.
        spit(fileCopy("settings.sav"), encrypt(json));
        platform::storage::PreferenceStore::setString("settings.sav", encrypt(json));
    }
    // Returns the manager and, on the first call of each run, attaches the recorder that fills
    // events. The recorder is added after getInstance() has returned, so events holds what is
    // announced from then on.
    SaveDataManager& manager() {
        auto& m = SaveDataManager::getInstance();
        // Without this flag every further call would add another recorder, and one change would
        // appear in events several times.
        if (!subscribed) {
            m.SettingsChanged.add([this](SettingsType t) { events.push_back(t); });
            subscribed = true;
        }
        return m;
    }
    // The order matters: the base class ends the old run, configure() then prepares the new one,
    // and clearing subscribed lets the next manager() call attach the recorder to the new manager.
    // References obtained before a restart must not be used after it, so tests fetch the manager
    // again. The events recorded so far are kept.
    void restart() {
        PersistenceTest::restart();
        configure();
        subscribed = false;
    }
    std::string stored() { return fileText("settings.sav"); }

    static float layer(const std::string& name) {
        return VetraUtils::Sound::SoundManager::getInstance()->getLayerByName(name)->Volume();
    }
    static void setLayer(const std::string& name, float v) {
        VetraUtils::Sound::SoundManager::getInstance()->getLayerByName(name)->setVolume(v);
    }
    // Announcements in the order they arrived, so that a comparison also checks their order and
    // number.
    std::vector<SettingsType> events;
    bool subscribed = false;
};

}  // namespace

// The first manager() call finds no stored copy and writes both. The new file already carries
// VERSION 8, which is why no update is logged.
TEST_F(Settings, FirstStartWritesTheThirteenKeysInTheListedOrder) {
    auto& m = manager();
    EXPECT_EQ(stored(), kNewFile);
    EXPECT_EQ(prefText("settings.sav"), kNewFile);
    EXPECT_FALSE(log.contains("Performed SaveFileUpdate"));
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(m.backgroundVolume(), 0.126f);
    EXPECT_FLOAT_EQ(m.sfxVolume(), 0.7f);
    EXPECT_EQ(m.QualityLevel(), platform::QualitySettings::currentLevel());
    // The third member is 0 because the stored text holds width and height alone.
    EXPECT_EQ(m.resolution(), (platform::Resolution{1920, 1080, 0}));
    EXPECT_TRUE(m.isFullScreen());
    EXPECT_EQ(SaveDataManager::instance(), &m);
}

// The screen and quality must be changed before manager(), because a new file takes their values
// at the moment it is created.
TEST_F(Settings, TheNewFileTakesTheCurrentScreenAndQuality) {
    platform::Screen::reportSize(1280, 720);
    platform::QualitySettings::setLevel(1);
    auto& m = manager();
    EXPECT_EQ(m.resolution(), (platform::Resolution{1280, 720, 0}));
    EXPECT_EQ(m.QualityLevel(), 1);
    EXPECT_EQ(m.QualityLevelName(), "Medium");
}

// Version 3 is old enough for three of the five update steps: auto login, update prompt and
// privacy policy. The stored values are the opposite of what those steps write, so each change
// shows, while ask state and offline video keep theirs.
TEST_F(Settings, AFileOfVersionThreeIsUpdated) {
    storeSettings(
        R"({"RESOLUTION":"800x600", "BACKGROUND_VOLUME":"0.5", "SFX_VOLUME":"0.5", "VOICE_VOLUME":"0.5", )"
        R"("MOVIE_VOLUME":"0.5", "QUALITY":"0", "PLAYED_INTRO":"true", "OFFLINE_VIDEO":"true", )"
        R"("GGS_ASK_STATE":"false", "GGS_AUTO_LOGIN":"false", "PROMPT_FOR_UPDATE":"false", )"
        R"("ACCEPTED_PRIVACY_POLICY":"true", "VERSION":"3"})");
    auto& m = manager();
    EXPECT_TRUE(m.GGSAutoLogin());
    EXPECT_TRUE(m.saveFile()["PROMPT_FOR_UPDATE"].asBool());
    EXPECT_FALSE(m.AcceptedPrivacyPolicy());
    EXPECT_FALSE(m.GGSAskState());         // unchanged
    EXPECT_TRUE(m.OfflineVideoStorage());  // unchanged
    EXPECT_EQ(m.saveFile()["VERSION"].asInt(), 8);
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "Performed SaveFileUpdate"));
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(m.backgroundVolume(), 0.5f);
    // Updated members keep their places in the text. VERSION was last in the stored file and stays
    // last, although its value goes from 3 to 8.
    EXPECT_EQ(stored(),
              R"({"RESOLUTION":"800x600", "BACKGROUND_VOLUME":"0.5", "SFX_VOLUME":"0.5", )"
              R"("VOICE_VOLUME":"0.5", "MOVIE_VOLUME":"0.5", "QUALITY":"0", "PLAYED_INTRO":"true", )"
              R"("OFFLINE_VIDEO":"true", "GGS_ASK_STATE":"false", "GGS_AUTO_LOGIN":"true", )"
              R"("PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "VERSION":"8"})");
}

// A missing VERSION counts as older than every step, so all five values are overwritten, including
// the two that a version 3 file keeps. VERSION itself is added as 8.
TEST_F(Settings, AFileWithoutVersionRunsEveryUpdateStep) {
    storeSettings(R"({"RESOLUTION":"800x600", "BACKGROUND_VOLUME":"0.2", "OFFLINE_VIDEO":"true", )"
                  R"("GGS_ASK_STATE":"false", "GGS_AUTO_LOGIN":"false", "PROMPT_FOR_UPDATE":"false", )"
                  R"("ACCEPTED_PRIVACY_POLICY":"true"})");
    auto& m = manager();
    EXPECT_FALSE(m.OfflineVideoStorage());
    EXPECT_TRUE(m.GGSAskState());
    EXPECT_TRUE(m.GGSAutoLogin());
    EXPECT_TRUE(m.saveFile()["PROMPT_FOR_UPDATE"].asBool());
    EXPECT_FALSE(m.AcceptedPrivacyPolicy());
    EXPECT_EQ(m.saveFile()["VERSION"].asInt(), 8);
    EXPECT_TRUE(log.contains("Performed SaveFileUpdate"));
}

// Each step looks at the version the file had when read. If a step raised that number before the
// later ones had looked at it, those would be skipped, and the version 1 row, where all five
// values change, would fail. The rows show where steps stop applying: version 5 still gets the
// prompt and privacy steps but keeps its other three values, and version 8 keeps all five.
TEST_F(Settings, AnUpdateComparesWithTheVersionReadBeforeIt) {
    struct Case {
        int version;
        bool offline, askState, autoLogin, prompt, accepted;  // after the update
    };
    // Stored before: every truth value the opposite of what an update step writes.
    for (const Case c :
         {Case{1, false, true, true, true, false}, Case{2, true, true, true, true, false},
          Case{3, true, false, true, true, false}, Case{5, true, false, false, true, false},
          Case{7, true, false, false, false, false}, Case{8, true, false, false, false, true}}) {
        // Each case needs a run of its own, since the manager of the previous case has already
        // loaded its file. The new text must be stored between the restart and the manager() call.
        restart();
        storeSettings(R"({"OFFLINE_VIDEO":"true", "GGS_ASK_STATE":"false", "GGS_AUTO_LOGIN":"false", )"
                      R"("PROMPT_FOR_UPDATE":"false", "ACCEPTED_PRIVACY_POLICY":"true", "VERSION":")" +
                      std::to_string(c.version) + "\"}");
        auto& m = manager();
        // Adds the stored version to any failure below, as the same checks run for every row.
        SCOPED_TRACE(c.version);
        EXPECT_EQ(m.OfflineVideoStorage(), c.offline);
        EXPECT_EQ(m.GGSAskState(), c.askState);
        EXPECT_EQ(m.GGSAutoLogin(), c.autoLogin);
        EXPECT_EQ(m.saveFile()["PROMPT_FOR_UPDATE"].asBool(), c.prompt);
        EXPECT_EQ(m.AcceptedPrivacyPolicy(), c.accepted);
        EXPECT_EQ(m.saveFile()["VERSION"].asInt(), 8);
    }
}

TEST_F(Settings, AnEmptyFileGetsEveryMissingSettingWithItsNewFileValue) {
    storeSettings("{}");
    auto& m = manager();
    EXPECT_FLOAT_EQ(m.backgroundVolume(), 0.126f);
    EXPECT_FLOAT_EQ(m.sfxVolume(), 0.7f);
    EXPECT_FLOAT_EQ(m.voiceVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m.MovieVolume(), 1.0f);
    EXPECT_EQ(m.QualityLevel(), platform::QualitySettings::currentLevel());
    EXPECT_EQ(m.resolution(), (platform::Resolution{1920, 1080, 0}));
    EXPECT_FALSE(m.playedIntro());
    // The update brings six members, five truth values and VERSION, and filling the gaps adds the
    // other seven: 6 + 7 = 13.
    EXPECT_EQ(m.saveFile().Flags().size(), 13u);
    // The update ran first (it writes its five members and VERSION), then the missing ones came.
    EXPECT_EQ(stored(),
              R"({"VERSION":"8", "OFFLINE_VIDEO":"false", "GGS_ASK_STATE":"true", "GGS_AUTO_LOGIN":"true", )"
              R"("PROMPT_FOR_UPDATE":"true", "ACCEPTED_PRIVACY_POLICY":"false", "RESOLUTION":"1920x1080", )"
              R"("BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1", "MOVIE_VOLUME":"1", )"
              R"("QUALITY":"2", "PLAYED_INTRO":"false"})");
}

// A setting is missing when its key is absent, not when its value is zero. Volume 0 and quality 0
// are valid choices and must survive, while the absent SFX_VOLUME becomes 0.7. VERSION 8 keeps the
// update steps out of the result.
TEST_F(Settings, MissingSettingsNeverOverwritePresentOnes) {
    storeSettings(R"({"BACKGROUND_VOLUME":"0", "QUALITY":"0", "VERSION":"8"})");
    auto& m = manager();
    EXPECT_EQ(m.backgroundVolume(), 0.0f);
    EXPECT_EQ(m.QualityLevel(), 0);
    EXPECT_FLOAT_EQ(m.sfxVolume(), 0.7f);
    EXPECT_FALSE(log.contains("Performed SaveFileUpdate"));
}

TEST_F(Settings, AVolumeChangeIsStoredThenAnnouncedThenAppliedToItsLayer) {
    auto& m = manager();
    // 0.9 differs from both the stored 0.7 and the new 0.25, so the value seen during the event
    // tells whether the layer had been changed yet.
    setLayer("SFX", 0.9f);
    std::string storedAtEvent;
    // Lies outside the volume range, so a callback that never ran cannot look like a real reading.
    float layerAtEvent = -1;
    // Takes its readings while the setter is still running, which is the only moment that shows
    // the order of storing, announcing and applying. A subscriber can rely on the new value being
    // stored, but not yet on the layer having it.
    m.SettingsChanged.add([&](SettingsType) {
        storedAtEvent = stored();
        layerAtEvent = layer("SFX");  // the layer comes after the event
    });
    m.setSfxVolume(0.25f);
    EXPECT_NE(storedAtEvent.find(R"("SFX_VOLUME":"0.25")"), std::string::npos) << storedAtEvent;
    EXPECT_EQ(events, std::vector<SettingsType>{SettingsType::SFX_VOLUME});
    EXPECT_FLOAT_EQ(layerAtEvent, 0.9f);
    EXPECT_FLOAT_EQ(layer("SFX"), 0.25f);
    EXPECT_NE(prefText("settings.sav").find(R"("SFX_VOLUME":"0.25")"), std::string::npos);
    restart();
    EXPECT_FLOAT_EQ(manager().sfxVolume(), 0.25f);
}

// All three layers start at 0.6, a value no setter here uses. The SFX layer still having it at the
// end shows that the other setters did not touch it.
TEST_F(Settings, EachVolumeReachesItsOwnLayer) {
    auto& m = manager();
    for (const char* name : {"BACKGROUND", "SFX", "VOICE"}) setLayer(name, 0.6f);
    m.setBackgroundVolume(1.0f);
    m.setVoiceVolume(0.0f);
    m.setMovieVolume(0.5f);  // no layer: the audio player reads it itself
    EXPECT_FLOAT_EQ(layer("BACKGROUND"), 1.0f);
    EXPECT_FLOAT_EQ(layer("VOICE"), 0.0f);
    EXPECT_FLOAT_EQ(layer("SFX"), 0.6f);
    EXPECT_FLOAT_EQ(m.MovieVolume(), 0.5f);
}

// A refused value must leave no trace in the layer, the events, the stored text or the getter, so
// the range check has to come before any of those steps. NaN is in the list because every ordered
// comparison with it is false: a check that only looks for values below 0 or above 1 would let it
// through.
TEST_F(Settings, AVolumeOutOfRangeChangesNothing) {
    auto& m = manager();
    setLayer("BACKGROUND", 0.3f);
    const std::string before = stored();
    for (float bad :
         {1.01f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(errorOf([&] { m.setBackgroundVolume(bad); }), "Invalid value, must be between 0f and 1f!");
        EXPECT_EQ(errorOf([&] { m.setMovieVolume(bad); }), "Invalid value, must be between 0f and 1f!");
    }
    EXPECT_FLOAT_EQ(layer("BACKGROUND"), 0.3f);  // the layer keeps its volume
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stored(), before);
    EXPECT_FLOAT_EQ(m.backgroundVolume(), 0.126f);
    // Both ends of the range are valid values.
    EXPECT_NO_THROW(m.setBackgroundVolume(1.0f));
    EXPECT_NO_THROW(m.setBackgroundVolume(0.0f));
}

// Levels count from zero, so the number of levels is itself the first value refused and count - 1
// the highest accepted.
TEST_F(Settings, QualityMustBeOneOfThePlatformsLevels) {
    auto& m = manager();
    const int count = platform::QualitySettings::count();
    EXPECT_EQ(errorOf([&] { m.setQualityLevel(count); }), "Invalid value, must be between 0 and 3!");
    EXPECT_EQ(errorOf([&] { m.setQualityLevel(-1); }), "Invalid value, must be between 0 and 3!");
    EXPECT_TRUE(events.empty());
    m.setQualityLevel(count - 1);
    EXPECT_EQ(events, std::vector<SettingsType>{SettingsType::QUALITY});
    m.setQualityLevel(0);
    EXPECT_EQ(m.QualityLevelName(), "Low");
    // Two accepted changes have been made by now and the platform was switched by neither. The
    // setter only stores and announces; applying the level is left to others.
    EXPECT_EQ(platform::QualitySettings::switchCount(), 0);  // the setter does not switch the platform
}

// Every setter gets the opposite of its new-file value. After the restart, a setting that had not
// been stored would come back with its default and fail the check.
TEST_F(Settings, TruthSettingsAreStoredAndAnnounced) {
    auto& m = manager();
    m.setPlayedIntro(true);
    m.setOfflineVideoStorage(true);
    m.setGGSAskState(false);
    m.setGGSAutoLogin(false);
    m.setAcceptedPrivacyPolicy(true);
    EXPECT_EQ(events, (std::vector<SettingsType>{SettingsType::PLAYED_INTRO, SettingsType::OFFLINE_VIDEO,
                                                 SettingsType::GGS_ASK_STATE, SettingsType::GGS_AUTO_LOGIN,
                                                 SettingsType::ACCEPTED_PRIVACY_POLICY}));
    restart();
    auto& again = manager();
    EXPECT_TRUE(again.playedIntro());
    EXPECT_TRUE(again.OfflineVideoStorage());
    EXPECT_FALSE(again.GGSAskState());
    EXPECT_FALSE(again.GGSAutoLogin());
    EXPECT_TRUE(again.AcceptedPrivacyPolicy());
}

TEST_F(Settings, ResolutionIsStoredAsText) {
    auto& m = manager();
    // The third member, 75, is not part of the stored text: the setting becomes "1024x768" and
    // reads back with 0 in that place.
    m.setResolution({1024, 768, 75});
    EXPECT_NE(stored().find(R"("RESOLUTION":"1024x768")"), std::string::npos);
    EXPECT_EQ(m.resolution(), (platform::Resolution{1024, 768, 0}));
    EXPECT_EQ(events, std::vector<SettingsType>{SettingsType::RESOLUTION});
    // Writes the flag directly, past the setter. The text is parsed when resolution() is called,
    // so the error appears on reading, not here.
    m.saveFile()["RESOLUTION"].setValue("1024x768x1");
    EXPECT_EQ(errorOf([&] { m.resolution(); }),
              "Input string was in wrong format, accaptable format is for ex. 1024x768");
    // The stored text is still the malformed one from above, so a correct answer here can only
    // come from the screen.
    platform::Screen::reportSize(2560, 1440);
    EXPECT_EQ(m.getActualCurrentResolution(), (platform::Resolution{2560, 1440, 0}));
}

// This setter neither writes nor announces, unlike the others, and the next run starts with full
// screen on again.
TEST_F(Settings, FullScreenIsKeptInMemoryOnly) {
    auto& m = manager();
    const std::string before = stored();
    m.setIsFullScreen(false);
    EXPECT_FALSE(m.isFullScreen());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stored(), before);
    restart();
    EXPECT_TRUE(manager().isFullScreen());
}

TEST_F(Settings, CustomFlagsOfTheFourTypes) {
    auto& m = manager();
    m.SetCustom("speed", 1.5f);
    m.SetCustom("name", std::string("Ana"));
    // A string literal must be stored as text. In C++ a pointer converts to bool by a standard
    // conversion, which overload resolution prefers over building a std::string, so an interface
    // that overlooked this type could store "true" instead.
    m.SetCustom("title", "Dl.");
    m.SetCustom("lives", 3);
    m.SetCustom("muted", true);
    // SettingsChanged carries a SettingsType, which has no value for a custom name, and custom
    // flags raise no event.
    EXPECT_TRUE(events.empty());
    restart();
    auto& again = manager();
    float f = 0;
    EXPECT_TRUE(again.GetCustom("speed", f));
    EXPECT_EQ(f, 1.5f);
    std::string s;
    EXPECT_TRUE(again.GetCustom("name", s));
    EXPECT_EQ(s, "Ana");
    // s still holds "Ana" from the read before, so this also shows that the output is overwritten.
    EXPECT_TRUE(again.GetCustom("title", s));
    EXPECT_EQ(s, "Dl.");
    int i = 0;
    EXPECT_TRUE(again.GetCustom("lives", i));
    EXPECT_EQ(i, 3);
    bool b = false;
    EXPECT_TRUE(again.GetCustom("muted", b));
    EXPECT_TRUE(b);
    // Custom flags follow one another in the order they were set and are stored as quoted text
    // like the settings: 1.5f becomes "1.5" and true becomes "true".
    EXPECT_NE(stored().find(R"("speed":"1.5", "name":"Ana", "title":"Dl.", "lives":"3", "muted":"true")"),
              std::string::npos);
}

// Custom flags share one file with the settings, so a custom flag called VERSION would overwrite
// the value that decides which update steps run. Names that read as whole numbers are refused too,
// with or without a sign.
TEST_F(Settings, CustomFlagNamesMustNotBeSettingsOrNumbers) {
    auto& m = manager();
    const std::string before = stored();
    EXPECT_EQ(errorOf([&] { m.SetCustom("VERSION", 1); }),
              "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    EXPECT_EQ(errorOf([&] { m.SetCustom("SFX_VOLUME", 0.5f); }),
              "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    EXPECT_EQ(errorOf([&] { m.SetCustom("12345", 1); }), "Custom flag name cannot be number.");
    EXPECT_EQ(errorOf([&] { m.SetCustom("-7", std::string("x")); }), "Custom flag name cannot be number.");
    // 1.0 is a double, a type that is refused as well. The name error is the one reported, so the
    // name is checked before the type.
    EXPECT_EQ(errorOf([&] { m.SetCustom("VERSION", 1.0); }),
              "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    EXPECT_EQ(stored(), before);
}

// Nothing is converted silently: a double is not narrowed to float, nor a long to int. Callers
// have to pass one of the accepted types, for example 0.5f instead of 0.5.
TEST_F(Settings, CustomFlagsOfOtherTypesAreRefused) {
    auto& m = manager();
    EXPECT_EQ(errorOf([&] { m.SetCustom("ratio", 0.5); }),
              "Invalid type for custom flag, it can be string, int, bool or float!");
    EXPECT_EQ(errorOf([&] { m.SetCustom("big", 5L); }),
              "Invalid type for custom flag, it can be string, int, bool or float!");
    double d = 0;
    // "ratio" was never stored, yet this gives the type error and not the warning for an undefined
    // flag: the type is checked first.
    EXPECT_EQ(errorOf([&] { m.GetCustom("ratio", d); }),
              "Invalid type for custom flag, it can be string, int, bool or float!");
    EXPECT_FALSE(m.saveFile().HasFlag("ratio"));
}

// The variables start with non-empty values to show that a failed read overwrites them. A caller
// that wants to keep its own default must therefore look at the returned bool and not rely on the
// variable staying as it was.
TEST_F(Settings, AnUndefinedCustomFlagReadsEmptyWithAWarning) {
    auto& m = manager();
    std::string s = "old";
    int i = 9;
    bool b = true;
    float f = 9;
    EXPECT_FALSE(m.GetCustom("nothing", s));
    EXPECT_FALSE(m.GetCustom("nothing", i));
    EXPECT_FALSE(m.GetCustom("nothing", b));
    EXPECT_FALSE(m.GetCustom("nothing", f));
    EXPECT_EQ(s, "");
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(b);
    EXPECT_EQ(f, 0.0f);
    // One warning for each of the four reads; repeated reads of the same name are not merged.
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Custom flag was not defined, returning null/0/false"),
              4u);
    // Reading an undefined flag must not create it, or the next read would find it and report
    // success.
    EXPECT_FALSE(m.saveFile().HasFlag("nothing"));
}

// The reset also drops the fixture's own recorder, which is why events stays empty. subscribed
// remains true, so a later manager() call in this run would not attach it again.
TEST_F(Settings, ResetDropsEverySubscriber) {
    auto& m = manager();
    int calls = 0;
    m.SettingsChanged.add([&](SettingsType) { ++calls; });
    m.resetSettingsChangedEvent();
    m.setPlayedIntro(true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(events.empty());
}

// The reference starts as null and can be set once. A second call throws whatever it is given,
// null included, so the reference cannot be cleared this way, and the first one stays in place.
TEST_F(Settings, TheSettingsReferenceIsSetOnce) {
    auto& m = manager();
    EXPECT_EQ(SettingsFactory::Settings(), nullptr);
    SettingsFactory::setSettingsReference(&m);
    EXPECT_EQ(SettingsFactory::Settings(), &m);
    EXPECT_EQ(errorOf([&] { SettingsFactory::setSettingsReference(nullptr); }),
              "Settings reference already set!");
    EXPECT_EQ(SettingsFactory::Settings(), &m);
}

TEST_F(Settings, ADamagedSettingsFileComesBackFromThePreferenceStore) {
    manager().setSfxVolume(0.3f);
    restart();
    // Only the file is overwritten, with 400 zero bytes. The preference store still has the copy
    // that the setter wrote.
    spit(fileCopy("settings.sav"), std::string(400, '\0'));
    // Leaves only the messages of the coming read, so that the count of one below means that a
    // single copy failed.
    log.clear();
    EXPECT_FLOAT_EQ(manager().sfxVolume(), 0.3f);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Failed to read SaveFile"), 1u);
    EXPECT_TRUE(log.contains("Failed to read SaveFile settings.sav using AndroidSaveFileIO."));
}

// Being decryptable and well formed does not make a value usable, so each number is checked
// against its range on loading. Only the bad ones are replaced: BACKGROUND_VOLUME goes from NaN to
// 0.126 and QUALITY from 99 to the current level, while PLAYED_INTRO keeps its stored value.
TEST_F(Settings, StoredValuesOutsideTheirRangeAreReplacedByTheirNewFileValues) {
    // As a damaged or hand-edited install would leave them, encrypted with the product's key.
    storeSettings(R"({"VERSION":"8", "BACKGROUND_VOLUME":"NaN", "SFX_VOLUME":"1.5", "VOICE_VOLUME":"-0.2", )"
                  R"("MOVIE_VOLUME":"inf", "QUALITY":"99", "PLAYED_INTRO":"true"})");
    auto& m = manager();
    // Has to come before the first layer() call, as that call asks for the sound manager, which
    // takes its volumes from the current settings.
    SettingsFactory::setSettingsReference(&m);
    // The sound manager's creation applies the stored volumes: the start goes on.
    EXPECT_FLOAT_EQ(layer("BACKGROUND"), 0.126f);
    EXPECT_FLOAT_EQ(layer("SFX"), 0.7f);
    EXPECT_FLOAT_EQ(layer("VOICE"), 1.0f);
    EXPECT_FLOAT_EQ(m.MovieVolume(), 1.0f);
    EXPECT_EQ(m.QualityLevel(), platform::QualitySettings::currentLevel());
    EXPECT_TRUE(m.playedIntro());
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "BACKGROUND_VOLUME (NaN) is outside its range"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "QUALITY (99) is outside its range"));
    // The replacements are written back to the file too, so the next start finds valid values.
    EXPECT_NE(stored().find(R"("BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7", "VOICE_VOLUME":"1")"),
              std::string::npos)
        << stored();
    EXPECT_TRUE(events.empty());
}
