/*
 * Keeps the user's settings as members of one JSON save file and offers them through typed getters
 * and setters. Construction opens or creates the file, fills it when new, brings an old version up
 * to date, then adds or repairs members from the kDefaults table, so the getters find each setting
 * present. A setter changes the member in memory and goes through applyChange(), which flushes the
 * file and raises SettingsChanged; most volume setters then pass the value on to a sound layer.
 * Custom values share the same file, under names that no setting uses.
 */
#include "persistence/SaveDataManager.h"

#include <cmath>
#include <stdexcept>

#include "persistence/ProductFolder.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/device/QualitySettings.h"
#include "platform/json/TextForm.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "startup/StringUtils.h"

namespace VetraUtils::Data {
namespace {

// The EngineOwned made here is a temporary, so the pointer it leads to has to live with the
// engine; getInstance() and instance() thereby reach the same one.
std::unique_ptr<SaveDataManager>& slot() {
    return platform::EngineOwned<std::unique_ptr<SaveDataManager>, SaveDataManager>{}.get();
}

constexpr const char* kVolumeRange = "Invalid value, must be between 0f and 1f!";

std::string key(SettingsType type) { return SettingsTypeName(type); }

std::string currentResolutionText() {
    return Common::StringUtils::resolutionToString(platform::Screen::currentResolution());
}

}  // namespace

SaveDataManager& SaveDataManager::getInstance() {
    auto& manager = slot();
    if (!manager) {
        // Stored before it reads its file, as the instance field is set first.
        manager.reset(new SaveDataManager());
    }
    return *manager;
}

SaveDataManager* SaveDataManager::instance() { return slot().get(); }

SaveDataManager::SaveDataManager() {
    _isFullScreen = true;
    // An existing copy is read, since forceNew is false. The null defaults leave SaveFile with an
    // empty default object, so values for absent settings come from kDefaults alone.
    saveFile_ =
        std::make_unique<SaveFile>(saveFileFolderName(), settingsFileName(), false, false, nullptr, false);
    // A file also counts as new when no layer could give a readable copy. If a layer's storage
    // could not be asked, the defaults then stay in memory and Flush() writes nothing.
    if (saveFile_->IsNewSaveFile()) writeNewFile();
    // Has to come before addMissingSettings(), which gives a file without VERSION the current
    // number and would so hide that the file is old.
    if (member(SettingsType::VERSION).asInt() < SETTINGS_FILE_VERSION) updateOldFile();
    addMissingSettings();
}

// A setting the file lacks gives a placeholder bound to its key; writing through it is how new and
// missing members are added. Changes stay in memory until Flush().
platform::json::Member SaveDataManager::member(SettingsType type) { return (*saveFile_)[key(type)]; }

namespace {

// Works on the stored text, so text that is no number fails as well: "0.126" passes, "1.5" and
// "abc" do not.
bool volumeInRange(const std::string& text) {
    const auto v = platform::tryParseFloat(text);
    return v && *v >= 0.0f && *v <= 1.0f;  // NaN fails both comparisons
}

// The upper bound is the level count of the running platform: with 6 levels, 0 to 5 pass and a
// stored 6 is replaced.
bool qualityInRange(const std::string& text) {
    const auto q = platform::tryParseInt32(text);
    return q && *q >= 0 && *q < platform::QualitySettings::count();
}

// A setting's value in a new file, and the test a stored value must pass (none: any value).
struct SettingDefault {
    SettingsType type;
    // A function instead of a fixed value, so the screen resolution and quality level are asked
    // when the default is written, not when the table is built.
    void (*write)(platform::json::Member& m);
    bool (*inRange)(const std::string& stored);
};

// Every setting, in the order a new file writes them. The new-file block, the repair of missing
// members and the repair of values outside their range all read this one table.
const SettingDefault kDefaults[] = {
    {SettingsType::RESOLUTION, [](platform::json::Member& m) { m.setValue(currentResolutionText()); }, nullptr},
    {SettingsType::BACKGROUND_VOLUME, [](platform::json::Member& m) { m.setFloat(0.126f); }, volumeInRange},
    {SettingsType::SFX_VOLUME, [](platform::json::Member& m) { m.setFloat(0.7f); }, volumeInRange},
    {SettingsType::VOICE_VOLUME, [](platform::json::Member& m) { m.setFloat(1.0f); }, volumeInRange},
    {SettingsType::MOVIE_VOLUME, [](platform::json::Member& m) { m.setFloat(1.0f); }, volumeInRange},
    {SettingsType::QUALITY,
     [](platform::json::Member& m) { m.setInt(platform::QualitySettings::currentLevel()); }, qualityInRange},
    {SettingsType::PLAYED_INTRO, [](platform::json::Member& m) { m.setBool(false); }, nullptr},
    {SettingsType::GGS_ASK_STATE, [](platform::json::Member& m) { m.setBool(true); }, nullptr},
    {SettingsType::GGS_AUTO_LOGIN, [](platform::json::Member& m) { m.setBool(true); }, nullptr},
    {SettingsType::VERSION, [](platform::json::Member& m) { m.setInt(SaveDataManager::SETTINGS_FILE_VERSION); },
     nullptr},
    {SettingsType::PROMPT_FOR_UPDATE, [](platform::json::Member& m) { m.setBool(true); }, nullptr},
    {SettingsType::ACCEPTED_PRIVACY_POLICY, [](platform::json::Member& m) { m.setBool(false); }, nullptr},
    {SettingsType::OFFLINE_VIDEO, [](platform::json::Member& m) { m.setBool(false); }, nullptr},
};
// A setting added to kAllSettingsTypes without a row in the table stops the build here. Only the
// counts are compared; defaultOf() throws for a type that has no row.
static_assert(std::size(kDefaults) == kAllSettingsTypes.size());

const SettingDefault& defaultOf(SettingsType type) {
    for (const auto& d : kDefaults)
        if (d.type == type) return d;
    throw std::logic_error("no default for " + SettingsTypeName(type));
}

}  // namespace

// All defaults are set in memory first and stored by one flush, so no write holds just part of
// them. SettingsChanged is not raised.
void SaveDataManager::writeNewFile() {
    for (const auto& d : kDefaults) {
        auto m = member(d.type);
        d.write(m);
    }
    saveFile_->Flush();
}

void SaveDataManager::updateOldFile() {
    // Every step compares with the version read before the update.
    const int version = member(SettingsType::VERSION).asInt();
    // A step overwrites its member even if the file already has it. A version 3 file skips the
    // first two steps and gets GGS_AUTO_LOGIN, PROMPT_FOR_UPDATE and ACCEPTED_PRIVACY_POLICY; a
    // version 7 file gets only the last.
    if (version <= 1) member(SettingsType::OFFLINE_VIDEO).setBool(false);
    if (version <= 2) member(SettingsType::GGS_ASK_STATE).setBool(true);
    if (version <= 3) member(SettingsType::GGS_AUTO_LOGIN).setBool(true);
    if (version <= 5) member(SettingsType::PROMPT_FOR_UPDATE).setBool(true);
    if (version <= 7) member(SettingsType::ACCEPTED_PRIVACY_POLICY).setBool(false);
    member(SettingsType::VERSION).setInt(SETTINGS_FILE_VERSION);
    // One flush stores the new version together with the steps' results. A version stored without
    // them would make the next start skip the update.
    saveFile_->Flush();
    platform::Log::info("Performed SaveFileUpdate");
}

// A file may lack settings that no update step writes (an empty "{}" lacks them all), or hold
// values a setter would refuse (a "NaN" volume, a quality level this platform lacks) that would
// stop the start where they are applied. Each such setting gets its value in a new file, with a
// warning for a value replaced; other present members are never touched.
void SaveDataManager::addMissingSettings() {
    bool changed = false;
    for (SettingsType type : kAllSettingsTypes) {
        const auto& d = defaultOf(type);
        if (saveFile_->HasFlag(key(type))) {
            auto m = member(type);
            // Copied before the default is written, because the warning names both the old value
            // and, through m.value(), the new one.
            const std::string stored = m.value();
            if (!d.inRange || d.inRange(stored)) continue;
            d.write(m);
            platform::Log::warning("The stored setting " + key(type) + " (" + stored +
                                   ") is outside its range; its value in a new file, " + m.value() +
                                   ", is used instead.");
        } else {
            auto m = member(type);
            d.write(m);
        }
        // Reached only after a default was written; an accepted value has already continued the
        // loop. A file with nothing to repair is therefore not rewritten at each start.
        changed = true;
    }
    if (changed) saveFile_->Flush();
}

// Expects the member to be set already. The event carries only the type, so a subscriber reads the
// new value through a getter. It is raised even when the value is the same as before.
void SaveDataManager::applyChange(SettingsType type) {
    saveFile_->Flush();
    SettingsChanged.raise(type);
}

// The range is tested before anything is touched, so a refused value leaves the member, the file
// and the subscribers as they were. The sound layer gets the value last, and a name without a
// layer is skipped.
void SaveDataManager::setVolume(SettingsType type, float value, const char* layer) {
    // The negated test refuses NaN as well.
    if (!(value >= 0.0f && value <= 1.0f)) throw std::invalid_argument(kVolumeRange);
    member(type).setFloat(value);
    applyChange(type);
    if (!layer) return;
    // Asking for the sound manager makes it.
    if (auto soundLayer = Sound::SoundManager::getInstance()->getLayerByName(layer))
        soundLayer->setVolume(value);
}

void SaveDataManager::setTruth(SettingsType type, bool value) {
    member(type).setBool(value);
    applyChange(type);
}

// The getters read the member on each call and keep no copy, so a change made through saveFile()
// shows at once.
float SaveDataManager::backgroundVolume() { return member(SettingsType::BACKGROUND_VOLUME).asFloat(); }
void SaveDataManager::setBackgroundVolume(float v) {
    setVolume(SettingsType::BACKGROUND_VOLUME, v, "BACKGROUND");
}
float SaveDataManager::sfxVolume() { return member(SettingsType::SFX_VOLUME).asFloat(); }
void SaveDataManager::setSfxVolume(float v) { setVolume(SettingsType::SFX_VOLUME, v, "SFX"); }
float SaveDataManager::voiceVolume() { return member(SettingsType::VOICE_VOLUME).asFloat(); }
void SaveDataManager::setVoiceVolume(float v) { setVolume(SettingsType::VOICE_VOLUME, v, "VOICE"); }
float SaveDataManager::MovieVolume() { return member(SettingsType::MOVIE_VOLUME).asFloat(); }
// The audio player reads the movie volume itself; no sound layer is touched.
void SaveDataManager::setMovieVolume(float v) { setVolume(SettingsType::MOVIE_VOLUME, v, nullptr); }

int SaveDataManager::QualityLevel() { return member(SettingsType::QUALITY).asInt(); }

// Uses the same bounds as qualityInRange(), so a level accepted here survives the next start on
// the same platform. The level is stored and announced; this method does not itself switch the
// quality.
void SaveDataManager::setQualityLevel(int value) {
    const int count = platform::QualitySettings::count();
    if (value < 0 || value >= count)
        throw std::invalid_argument("Invalid value, must be between 0 and " + std::to_string(count) + "!");
    member(SettingsType::QUALITY).setInt(value);
    applyChange(SettingsType::QUALITY);
}

std::string SaveDataManager::QualityLevelName() {
    const auto names = platform::QualitySettings::names();
    const int level = QualityLevel();
    // Tested again because saveFile() lets a level be written without the setter's check. With 3
    // names, level 3 throws.
    if (level < 0 || level >= static_cast<int>(names.size()))
        throw std::out_of_range("Index was outside the bounds of the array.");
    return names[static_cast<std::size_t>(level)];
}

bool SaveDataManager::playedIntro() { return member(SettingsType::PLAYED_INTRO).asBool(); }
void SaveDataManager::setPlayedIntro(bool v) { setTruth(SettingsType::PLAYED_INTRO, v); }
bool SaveDataManager::OfflineVideoStorage() { return member(SettingsType::OFFLINE_VIDEO).asBool(); }
void SaveDataManager::setOfflineVideoStorage(bool v) { setTruth(SettingsType::OFFLINE_VIDEO, v); }
bool SaveDataManager::AcceptedPrivacyPolicy() {
    return member(SettingsType::ACCEPTED_PRIVACY_POLICY).asBool();
}
void SaveDataManager::setAcceptedPrivacyPolicy(bool v) { setTruth(SettingsType::ACCEPTED_PRIVACY_POLICY, v); }
bool SaveDataManager::GGSAutoLogin() { return member(SettingsType::GGS_AUTO_LOGIN).asBool(); }
void SaveDataManager::setGGSAutoLogin(bool v) { setTruth(SettingsType::GGS_AUTO_LOGIN, v); }
bool SaveDataManager::GGSAskState() { return member(SettingsType::GGS_ASK_STATE).asBool(); }
void SaveDataManager::setGGSAskState(bool v) { setTruth(SettingsType::GGS_ASK_STATE, v); }

platform::Resolution SaveDataManager::resolution() {
    return Common::StringUtils::stringToResolution(member(SettingsType::RESOLUTION).value());
}

// Only width and height are kept: 1920 by 1080 is stored as "1920x1080".
void SaveDataManager::setResolution(platform::Resolution value) {
    member(SettingsType::RESOLUTION)
        .setValue(std::to_string(value.width) + "x" + std::to_string(value.height));
    applyChange(SettingsType::RESOLUTION);
}

// Asks the screen, not the stored setting, so the result can differ from resolution(). The third
// field is 0 whatever the screen reports.
platform::Resolution SaveDataManager::getActualCurrentResolution() {
    const auto r = platform::Screen::currentResolution();
    return platform::Resolution{r.width, r.height, 0};
}

void SaveDataManager::resetSettingsChangedEvent() { SettingsChanged.removeAll(); }

void SaveDataManager::setCustomValue(const std::string& name, const CustomValue& value) {
    for (SettingsType type : kAllSettingsTypes)
        if (name == key(type))
            throw std::invalid_argument(
                "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!");
    // A name such as "42" is refused, while "level42" is accepted.
    if (platform::tryParseInt32(name)) throw std::invalid_argument("Custom flag name cannot be number.");
    // Fetching an absent member does not add it, so an empty variant, which throws below, leaves
    // the content unchanged.
    auto m = (*saveFile_)[name];
    if (const auto* text = std::get_if<std::string>(&value))
        m.setValue(*text);
    else if (const auto* i = std::get_if<int>(&value))
        m.setInt(*i);
    else if (const auto* b = std::get_if<bool>(&value))
        m.setBool(*b);
    else if (const auto* f = std::get_if<float>(&value))
        m.setFloat(*f);
    else
        throw std::invalid_argument(kInvalidCustomType);
    // Flushes without applyChange(), as the event carries a SettingsType and a custom name has
    // none.
    saveFile_->Flush();
}

// The type that `result` holds on entry selects how the member is read, so the caller must fill it
// first. For an absent name an int 5 comes back as 0, with false returned. Setting names are not
// refused here, unlike in setCustomValue().
bool SaveDataManager::getCustomValue(const std::string& name, CustomValue& result) {
    if (std::holds_alternative<std::monostate>(result)) throw std::invalid_argument(kInvalidCustomType);
    if (saveFile_->HasFlag(name)) {
        auto m = (*saveFile_)[name];
        if (std::holds_alternative<std::string>(result))
            result = m.value();
        else if (std::holds_alternative<int>(result))
            result = m.asInt();
        else if (std::holds_alternative<bool>(result))
            result = m.asBool();
        else
            result = m.asFloat();
        return true;
    }
    if (std::holds_alternative<std::string>(result))
        result = std::string();
    else if (std::holds_alternative<int>(result))
        result = 0;
    else if (std::holds_alternative<bool>(result))
        result = false;
    else
        result = 0.0f;
    platform::Log::warning("Custom flag was not defined, returning null/0/false");
    return false;
}

}  // namespace VetraUtils::Data
