/*
 * Builds, combines, blends and applies rotations held as quaternions. Euler angles are in degrees
 * and go through angleAxis, while eulerAngles reads them back from matrix terms, wrapped to 0 up
 * to 360. Rotating a vector and reading angles both assume unit length, which angleAxis and slerp
 * establish by dividing by the length.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Snaps values just under a full turn to 0, so a rounding error such as -0.00001 does not show
    // as 360.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    float len = axis.length();
    if (len == 0) return identity();
    axis = axis / len;
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // Applied about z, then x, then y.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // Near 90 degrees of pitch, y and z turn about the same axis and cannot be told apart; the
    // other branch puts the whole turn into y and leaves z at 0.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {
        // A quaternion and its negative are the same rotation; flipping one takes the shorter way
        // round.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // Nearly equal rotations make sin(theta) almost 0, so they are blended linearly and normalized
    // below.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(std::clamp(dot, -1.0f, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return len > 0 ? Quat{q.x / len, q.y / len, q.z / len, q.w / len} : b;
}

// The product applies b first, then a.
Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(const Quat& q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

}  // namespace platform
