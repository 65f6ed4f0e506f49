#pragma once
// A position on a grid: x is the row (0 at the top), y the column (0 at the left).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vec3.h"

namespace VetraUtils::Common {

class GridPoint {
public:
    GridPoint() = default;
    GridPoint(int x, int y) : x(x), y(y) {}

    static const GridPoint Zero;

    int x = 0;
    int y = 0;

    // "(x,y)"; raw: "x,y".
    std::string ToString() const { return ToString(false); }
    std::string ToString(bool raw) const;
    // The point of a raw text "x,y". Anything else fails with std::invalid_argument.
    static GridPoint parseRaw(std::string_view raw);

    GridPoint operator+(const GridPoint& other) const { return {x + other.x, y + other.y}; }
    GridPoint operator-(const GridPoint& other) const { return {x - other.x, y - other.y}; }
    bool operator==(const GridPoint& other) const = default;
    // An absent point equals nothing but another absent point (std::optional compares so too).
    bool Equals(const std::optional<GridPoint>& other) const { return other && *other == *this; }
    std::size_t hash() const;
    // The point as the vector (x, y).
    explicit operator platform::Vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

}  // namespace VetraUtils::Common

template <>
struct std::hash<VetraUtils::Common::GridPoint> {
    std::size_t operator()(const VetraUtils::Common::GridPoint& p) const noexcept { return p.hash(); }
};
