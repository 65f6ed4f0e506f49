#pragma once

#include "platform/reflection/Enum.h"

enum class ConnectivityStatus { NOT_CHECKED = 0, CHECKING = 1, CONNECTED = 2, NOT_CONNECTED = 3 };

template <>
struct platform::EnumNames<ConnectivityStatus> {
    static constexpr std::pair<std::string_view, ConnectivityStatus> values[] = {
        {"NOT_CHECKED", ConnectivityStatus::NOT_CHECKED},
        {"CHECKING", ConnectivityStatus::CHECKING},
        {"CONNECTED", ConnectivityStatus::CONNECTED},
        {"NOT_CONNECTED", ConnectivityStatus::NOT_CONNECTED}};
};
