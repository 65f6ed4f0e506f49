#pragma once
// The kinds of comic-book action, one per concrete action class. The run time never branches on
// it: a slide drives its actions through ComicBookAction's virtual operations.

#include <cstdint>
#include <utility>

#include "platform/reflection/Enum.h"

namespace ComicBook {

enum class ActionType : std::int32_t {
    MOVE = 0,
    ROTATE = 1,
    SCALE = 2,
    SHAKE = 3,
    FADE = 4,
    SOUND = 5,
    QUESTION = 6,
    ACTIVATE_GAME_OBJECT = 7,
    WAIT = 8,
};

}  // namespace ComicBook

template <>
struct platform::EnumNames<ComicBook::ActionType> {
    using T = ComicBook::ActionType;
    static constexpr std::pair<std::string_view, T> values[] = {
        {"MOVE", T::MOVE},     {"ROTATE", T::ROTATE},     {"SCALE", T::SCALE},
        {"SHAKE", T::SHAKE},   {"FADE", T::FADE},         {"SOUND", T::SOUND},
        {"QUESTION", T::QUESTION}, {"ACTIVATE_GAME_OBJECT", T::ACTIVATE_GAME_OBJECT}, {"WAIT", T::WAIT},
    };
};
