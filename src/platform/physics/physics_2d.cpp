/*
 * Forwards static calls to the world that is active at that moment, so a switch of worlds shows at
 * the next call. Without one, SetGravity does nothing and the value is not kept for a later world.
 */
#include "platform/physics/physics_2d.h"

namespace ulvo {

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Active();
    return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

RaycastHit2D Physics2D::GetRayIntersection(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Active();
    return world ? world->GetRayIntersection(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Vec2 Physics2D::gravity() {
    PhysicsWorld2D* world = PhysicsWorld2D::Active();
    return world ? world->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Active()) world->SetGravity(gravity);
}

}  // namespace ulvo
