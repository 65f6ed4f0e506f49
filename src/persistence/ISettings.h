#pragma once
// The settings as the rest of the application sees them Every stored setter writes
// the settings file at once and then raises SettingsChanged with the setting's type.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "persistence/SettingsType.h"
#include "platform/core/Event.h"
#include "platform/device/Screen.h"

namespace VetraUtils::Data {

// SettingsTypeDelegate(type)
using SettingsTypeDelegate = platform::Event<SettingsType>;

class ISettings {
public:
    virtual ~ISettings() = default;

    SettingsTypeDelegate SettingsChanged;

    // Volumes 0..1; out of range (or NaN): std::invalid_argument "Invalid value, must be between
    // 0f and 1f!", nothing changed.
    virtual float backgroundVolume() = 0;
    virtual void setBackgroundVolume(float value) = 0;
    virtual float sfxVolume() = 0;
    virtual void setSfxVolume(float value) = 0;
    virtual float voiceVolume() = 0;
    virtual void setVoiceVolume(float value) = 0;
    virtual float MovieVolume() = 0;
    virtual void setMovieVolume(float value) = 0;

    // An index of the platform's quality levels; outside them: std::invalid_argument
    // "Invalid value, must be between 0 and <count>!".
    virtual int QualityLevel() = 0;
    virtual void setQualityLevel(int value) = 0;
    virtual std::string QualityLevelName() = 0;

    virtual bool playedIntro() = 0;
    virtual void setPlayedIntro(bool value) = 0;
    virtual bool OfflineVideoStorage() = 0;
    virtual void setOfflineVideoStorage(bool value) = 0;
    virtual bool AcceptedPrivacyPolicy() = 0;
    virtual void setAcceptedPrivacyPolicy(bool value) = 0;
    virtual bool GGSAutoLogin() = 0;
    virtual void setGGSAutoLogin(bool value) = 0;
    // In memory only: true again in the next process.
    virtual bool isFullScreen() = 0;
    virtual void setIsFullScreen(bool value) = 0;

    // A stored text that is not "<width>x<height>" fails with the string utilities' message.
    virtual platform::Resolution resolution() = 0;
    virtual void setResolution(platform::Resolution value) = 0;
    // The screen's current width and height, refresh rate 0.
    virtual platform::Resolution getActualCurrentResolution() = 0;

    // Custom flags of four plain types (text, int, bool, float) under free names. SetCustom
    // writes the file at once and raises no event.
    template <class T>
    void SetCustom(const std::string& name, const T& value);
    // Sets `result` and returns true when the flag exists; otherwise sets it to the empty value of
    // its type, logs a warning and returns false.
    template <class T>
    bool GetCustom(const std::string& name, T& result);

    static constexpr const char* kInvalidCustomType =
        "Invalid type for custom flag, it can be string, int, bool or float!";

protected:
    // std::monostate stands for a type that is not one of the four.
    using CustomValue = std::variant<std::monostate, std::string, int, bool, float>;
    virtual void setCustomValue(const std::string& name, const CustomValue& value) = 0;
    // `result` holds a value of the asked kind; it is replaced by the stored value.
    virtual bool getCustomValue(const std::string& name, CustomValue& result) = 0;

private:
    template <class T>
    static constexpr bool isText =
        std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;
};

template <class T>
void ISettings::SetCustom(const std::string& name, const T& value) {
    if constexpr (isText<T>)
        setCustomValue(name, CustomValue(std::string(std::string_view(value))));
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float>)
        setCustomValue(name, CustomValue(value));
    else
        setCustomValue(name, CustomValue(std::monostate{}));
}

template <class T>
bool ISettings::GetCustom(const std::string& name, T& result) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, float>) {
        CustomValue v{T{}};
        const bool found = getCustomValue(name, v);
        result = std::get<T>(v);
        return found;
    } else {
        throw std::invalid_argument(kInvalidCustomType);
    }
}

}  // namespace VetraUtils::Data
