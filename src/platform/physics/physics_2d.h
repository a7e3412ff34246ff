// The physics queries game code calls: the collider under a point or along the ray through the pointer.
#pragma once

#include "platform/physics/physics_world_2d.h"

namespace ulvo {

// Each call goes to PhysicsWorld2D::Active() and finds nothing while no world is active.
class Physics2D {
public:
    // See PhysicsWorld2D::OverlapPoint.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kAllLayers);
    // See PhysicsWorld2D::GetRayIntersection; for a camera looking along z this is the collider
    // under the pointer's world point.
    static RaycastHit2D GetRayIntersection(Vec3 origin, Vec3 direction,
                                           float distance = std::numeric_limits<float>::infinity(),
                                           uint32_t layerMask = LayerMask::kAllLayers);
    // The active world's gravity, (0, 0) without one.
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
};

}  // namespace ulvo
