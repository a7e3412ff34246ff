/*
 * Converts points between a node's local space and world space by walking up the parent chain on
 * each call. Nothing is cached, so a changed parent takes effect at once and the cost grows with
 * depth.
 */
#include "platform/core/transform.h"

#include <numbers>

#include "platform/core/game_object.h"

namespace ulvo {
namespace {

// Counterclockwise for positive degrees: (1, 0) turned by 90 becomes about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then translate. With scale 2, rotation 90 and position (5, 0), local (1,
    // 0) becomes (2, 0), (0, 2) and finally (5, 2).
    const Vec2 turned = Rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
    const Vec3 inParent{localPosition_.x + turned.x, localPosition_.y + turned.y,
                        localPosition_.z + local.z * localScale_.z};
    return parent() ? parent()->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps in reverse, outermost parent first.
    const Vec3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    const Vec2 unturned = Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
    auto safeDivide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDivide(unturned.x, localScale_.x), safeDivide(unturned.y, localScale_.y),
            safeDivide(inParent.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::lossyScale() const {
    const Vec3 p = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

float Transform::rotation() const { return (parent() ? parent()->rotation() : 0.0f) + localRotation_; }

}  // namespace ulvo
