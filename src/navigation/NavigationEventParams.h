#pragma once

#include <string>

#include "platform/reflection/Enum.h"

enum class EventType { START = 0, COMPLETE = 1 };
enum class NavigationTargetType { CAPITOL = 0, GAME = 1, GAME_DIFICULTY = 2, MOVIE = 3, MAIN = 4 };

template <>
struct platform::EnumNames<EventType> {
    static constexpr std::pair<std::string_view, EventType> values[] = {{"START", EventType::START},
                                                                         {"COMPLETE", EventType::COMPLETE}};
};

template <>
struct platform::EnumNames<NavigationTargetType> {
    static constexpr std::pair<std::string_view, NavigationTargetType> values[] = {
        {"CAPITOL", NavigationTargetType::CAPITOL},
        {"GAME", NavigationTargetType::GAME},
        {"GAME_DIFICULTY", NavigationTargetType::GAME_DIFICULTY},
        {"MOVIE", NavigationTargetType::MOVIE},
        {"MAIN", NavigationTargetType::MAIN}};
};

// A navigation request or the record of a finished load. Requests are shared: the navigator
// keeps the last one it took and marks it complete when its load ends.
class NavigationEventParams {
public:
    NavigationEventParams(EventType type, NavigationTargetType targetType, std::string navigationTarget)
        : type(type), navigationTarget(std::move(navigationTarget)), targetType(targetType) {}

    EventType type;
    std::string navigationTarget;
    NavigationTargetType targetType;
};
