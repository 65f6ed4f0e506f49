/*
 * Defines the setting identifiers and the table that gives each one its text, which
 * SettingsTypeName looks up through the platform's enum reflection. A new setting needs an
 * enumerator, an entry in kAllSettingsTypes and a row in the name table.
 */
#pragma once
// The settings of the settings file. Each value's name is its key in the file; the
// numbers are kept as listed (10 and 11 are not used).

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/reflection/Enum.h"

namespace VetraUtils::Data {

// A number is not an index into kAllSettingsTypes: PROMPT_FOR_UPDATE is 12 but stands at index 10.
enum class SettingsType {
    RESOLUTION = 0,
    BACKGROUND_VOLUME = 1,
    SFX_VOLUME = 2,
    VOICE_VOLUME = 3,
    MOVIE_VOLUME = 4,
    QUALITY = 5,
    PLAYED_INTRO = 6,
    OFFLINE_VIDEO = 7,
    GGS_ASK_STATE = 8,
    GGS_AUTO_LOGIN = 9,
    PROMPT_FOR_UPDATE = 12,
    ACCEPTED_PRIVACY_POLICY = 13,
    VERSION = 14,
};

// Every value, in the enumeration's order.
inline constexpr std::array<SettingsType, 13> kAllSettingsTypes = {
    SettingsType::RESOLUTION,     SettingsType::BACKGROUND_VOLUME, SettingsType::SFX_VOLUME,
    SettingsType::VOICE_VOLUME,   SettingsType::MOVIE_VOLUME,      SettingsType::QUALITY,
    SettingsType::PLAYED_INTRO,   SettingsType::OFFLINE_VIDEO,     SettingsType::GGS_ASK_STATE,
    SettingsType::GGS_AUTO_LOGIN, SettingsType::PROMPT_FOR_UPDATE, SettingsType::ACCEPTED_PRIVACY_POLICY,
    SettingsType::VERSION};

std::string SettingsTypeName(SettingsType type);

}  // namespace VetraUtils::Data

template <>
struct platform::EnumNames<VetraUtils::Data::SettingsType> {
    using S = VetraUtils::Data::SettingsType;
    // The text here is what SettingsTypeName yields, so changing a string changes the key under
    // which a stored value is found.
    static constexpr std::pair<std::string_view, S> values[] = {
        {"RESOLUTION", S::RESOLUTION},
        {"BACKGROUND_VOLUME", S::BACKGROUND_VOLUME},
        {"SFX_VOLUME", S::SFX_VOLUME},
        {"VOICE_VOLUME", S::VOICE_VOLUME},
        {"MOVIE_VOLUME", S::MOVIE_VOLUME},
        {"QUALITY", S::QUALITY},
        {"PLAYED_INTRO", S::PLAYED_INTRO},
        {"OFFLINE_VIDEO", S::OFFLINE_VIDEO},
        {"GGS_ASK_STATE", S::GGS_ASK_STATE},
        {"GGS_AUTO_LOGIN", S::GGS_AUTO_LOGIN},
        {"PROMPT_FOR_UPDATE", S::PROMPT_FOR_UPDATE},
        {"ACCEPTED_PRIVACY_POLICY", S::ACCEPTED_PRIVACY_POLICY},
        {"VERSION", S::VERSION}};
};

// Defined only after the EnumNames specialization, which has to be declared before anything
// instantiates it for SettingsType.
inline std::string VetraUtils::Data::SettingsTypeName(SettingsType type) { return platform::enumName(type); }
