#pragma once
// Rotations as unit quaternions, with Euler angles in degrees applied in the order z, x, y
// (about the view axis first), as authored content expects. Any thread.

#include "platform/math/Vec3.h"

namespace platform {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    // No rotation.
    static Quat identity() { return {}; }
    // The rotation of Euler angles in degrees (z, then x, then y).
    static Quat euler(Vec3 degrees);
    // The rotation by `degrees` about an axis (normalised here; a zero axis gives identity).
    static Quat angleAxis(float degrees, Vec3 axis);
    // The Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;

    // The rotation b followed by a.
    friend Quat operator*(const Quat& a, const Quat& b);
    // The vector rotated.
    friend Vec3 operator*(const Quat& q, Vec3 v);
    // The opposite rotation (of a unit quaternion).
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Along the shorter arc; t outside [0, 1] extrapolates.
    static Quat slerp(Quat a, Quat b, float t);
    // Component-wise equality.
    friend bool operator==(const Quat&, const Quat&) = default;
};

}  // namespace platform
