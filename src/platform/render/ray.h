// Rays and planes in world space, for pointer picking through a camera.
#pragma once

#include <cmath>

#include "platform/core/vector_math.h"

namespace ulvo {

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 Normalize(Vec3 v) {
    const float m = v.Length();
    return m > 1e-6f ? v * (1.0f / m) : Vec3{};
}

// A half line from origin along direction (unit length).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal{0, 0, 1};
    float distance = 0;

    Plane() = default;
    Plane(Vec3 inNormal, Vec3 inPoint) : normal(Normalize(inNormal)), distance(-Dot(normal, inPoint)) {}

    // Distance along the ray to the plane; false when the ray runs parallel to it or points away.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Dot(ray.direction, normal);
        const float offset = -Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0;
            return false;
        }
        enter = offset / along;
        return enter > 0;
    }
};

}  // namespace ulvo
