/*
 * The results of a version check, with the table that pairs each value with its text for
 * reflection; a new enumerator needs its own row there.
 */
#pragma once

#include "platform/reflection/Enum.h"

enum class VersionCheckState { NOT_CHECKED = 0, CHECKING = 1, ERROR = 2, OK = 3, NEWER_ON_SERVER = 4 };

template <>
struct platform::EnumNames<VersionCheckState> {
    static constexpr std::pair<std::string_view, VersionCheckState> values[] = {
        {"NOT_CHECKED", VersionCheckState::NOT_CHECKED}, {"CHECKING", VersionCheckState::CHECKING},
        {"ERROR", VersionCheckState::ERROR},             {"OK", VersionCheckState::OK},
        {"NEWER_ON_SERVER", VersionCheckState::NEWER_ON_SERVER}};
};
