// Placement of a scene object relative to its parent: position, scale and a rotation about z.
#pragma once

#include "platform/core/vector_math.h"

namespace ulvo {

class GameObject;

// World space has x to the right, y up and z as depth. Rotation is in degrees about z.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vec3 position() const { return parent() ? parent()->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(Vec3 world) { localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world; }
    Vec3 lossyScale() const;
    float rotation() const;

    // Local point of this node to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    void CopyPlacementFrom(const Transform& other) {
        localPosition_ = other.localPosition_;
        localScale_ = other.localScale_;
        localRotation_ = other.localRotation_;
    }

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace ulvo
