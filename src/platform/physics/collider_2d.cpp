/*
 * Ties a collider's lifetime to the physics world: enabling joins, disabling or destruction
 * leaves. A new offset rebuilds the fixture, while trigger, friction and bounciness are set on it
 * in place.
 */
#include "platform/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {

Collider2D::~Collider2D() { PhysicsWorld2D::Leave(this); }

void Collider2D::OnEnable() { PhysicsWorld2D::Join(this); }

void Collider2D::OnDisable() { PhysicsWorld2D::Leave(this); }

// Searches upwards from the collider's own object, so the nearest body wins; a disabled or
// unsimulated one is passed over and the search goes on above it.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->IsSimulated() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider2D::Rebuild() {
    // Keeps the world pointer in a local, because RemoveCollider clears link_.world.
    if (PhysicsWorld2D* world = link_.world) {
        world->RemoveCollider(this);
        world->BuildCollider(this);
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (link_.fixture) link_.fixture->SetSensor(trigger);
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (link_.fixture) link_.fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (link_.fixture) link_.fixture->SetRestitution(bounciness);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!link_.fixture) return false;
    // Brings bodies up to transforms moved since the last sync before testing.
    if (link_.world) link_.world->SyncTransforms();
    return link_.fixture->TestPoint({point.x, point.y});
}

}  // namespace ulvo
