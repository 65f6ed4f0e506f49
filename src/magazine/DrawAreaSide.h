#pragma once
// The page of a spread a drawn area lies on.

#include <string_view>
#include <utility>

#include "platform/reflection/Enum.h"

enum class DrawAreaSide { Left = 0, Right = 1 };

template <>
struct platform::EnumNames<DrawAreaSide> {
    static constexpr std::pair<std::string_view, DrawAreaSide> values[] = {{"Left", DrawAreaSide::Left}, {"Right", DrawAreaSide::Right}};
};
