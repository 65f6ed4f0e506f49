#pragma once
// A rectangle of a page area in world units: the lower-left corner (x, y; y grows upwards) and
// its size. `position` is carried in the areas file and not used.

#include <tuple>

#include "platform/json/JsonRecord.h"

struct AreaPosition {
    float x = 0, y = 0, z = 0;
    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::tuple{field("x", &AreaPosition::x), field("y", &AreaPosition::y), field("z", &AreaPosition::z)};
    }
};

struct AreaRect {
    float x = 0, y = 0, width = 0, height = 0;
    AreaPosition position;

    AreaRect() = default;
    AreaRect(float x_, float y_, float width_, float height_, AreaPosition position_ = {})
        : x(x_), y(y_), width(width_), height(height_), position(position_) {}

    static constexpr auto jsonFields() {
        using platform::json::field;
        return std::tuple{field("x", &AreaRect::x), field("y", &AreaRect::y), field("width", &AreaRect::width),
                          field("height", &AreaRect::height), field("position", &AreaRect::position)};
    }
};

class IAreaDefinition {
public:
    virtual ~IAreaDefinition() = default;
    virtual AreaRect Rect() const = 0;
};

template <class T>
class IMetadataCollection {
public:
    virtual ~IMetadataCollection() = default;
    virtual std::vector<T> Areas() const = 0;
};
