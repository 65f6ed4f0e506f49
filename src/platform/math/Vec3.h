#pragma once
// Vectors of two and three floats, by value. Any thread.

#include <cmath>

namespace platform {

// A 2D vector or size.
struct Vec2 {
    float x = 0, y = 0;
    // Component-wise equality.
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A 3D vector, position or scale.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    // The zero vector.
    constexpr Vec3() = default;
    // The vector (x, y, z); z defaults to 0.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    // Component-wise sum, difference, scaling and equality.
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }

    // The component-wise product.
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The Euclidean length.
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

}  // namespace platform
