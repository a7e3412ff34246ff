// Small value types for positions and sizes: Vec2, Vec3 and the float helpers the game uses.
#pragma once

#include <algorithm>
#include <cmath>

namespace ulvo {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so computed values that differ only by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        const float m = Length();
        // Vectors no longer than 1e-5 become zero, which avoids dividing by zero; callers must
        // expect a result without unit length.
        return m > 1e-5f ? *this / m : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

namespace Mathf {

// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Stays between the ends: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Values of t outside 0 to 1 extrapolate, as an overshooting curve needs. At t = 1 rounding may
// leave the result slightly off b.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace Mathf

}  // namespace ulvo
