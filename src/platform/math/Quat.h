#pragma once
// Rotations as unit quaternions, with Euler angles in degrees applied in the order z, x, y
// (about the view axis first), as authored content expects.

#include "platform/math/Vec3.h"

namespace platform {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    static Quat angleAxis(float degrees, Vec3 axis);
    Vec3 eulerAngles() const;  // each in [0, 360)

    friend Quat operator*(const Quat& a, const Quat& b);
    friend Vec3 operator*(const Quat& q, Vec3 v);
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Along the shorter arc; t outside [0, 1] extrapolates.
    static Quat slerp(Quat a, Quat b, float t);
    friend bool operator==(const Quat&, const Quat&) = default;
};

}  // namespace platform
