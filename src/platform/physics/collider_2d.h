// Base of the 2D colliders: a shape on the object's layer that bodies collide with and queries find.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace ulvo {

class PhysicsWorld2D;
class Rigidbody2D;

// The shape exists while the collider is live and a world is active. It belongs to the Rigidbody2D
// on its object or on the nearest ancestor that has one, otherwise to a static body of its own that
// follows the object's transform. Removing the collider (Destroy, disabling it or its object) takes
// its shape out of the world at once. Shape settings are read when the shape is made; changing them
// on a live collider remakes it.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;
    ~Collider2D() override;

    // Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // A trigger is found by queries but nothing bounces off it.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Coulomb friction, usually 0..1.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution: 0 stops dead, 1 bounces back fully.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, null when it has its own static body or is not in the world.
    Rigidbody2D* attachedRigidbody() const { return link_.rigidbody; }
    // True while its shape is in the physics world.
    bool IsInWorld() const { return link_.fixture != nullptr; }
    // Whether the world point lies inside the shape (false when not in the world).
    bool OverlapPoint(Vec2 point) const;

protected:
    // Where the shape sits in the frame of the body that carries it.
    struct Placement {
        Vec2 center;  // metres, body-local
        float angle;  // radians, relative to the body
        Vec2 scale;   // the object's world scale, absolute
    };
    // Makes the shape on body; def carries the common settings.
    virtual b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Placement& placement) const = 0;
    // Remakes the shape after a setting changed.
    void Rebuild();

    template <typename T>
    static void DescribeColliderFields(FieldList<T>& f) {
        f("offset", static_cast<Vec2 T::*>(&Collider2D::offset_));
        f("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_));
        f("friction", static_cast<float T::*>(&Collider2D::friction_));
        f("bounciness", static_cast<float T::*>(&Collider2D::bounciness_));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    // Runtime ties to Box2D; a copy starts without them.
    struct Link {
        PhysicsWorld2D* world = nullptr;
        b2Fixture* fixture = nullptr;
        Rigidbody2D* rigidbody = nullptr;  // the body carrying the shape, or null
        b2Body* ownBody = nullptr;         // the static body of a collider without a Rigidbody2D
        Vec2 syncedPosition{};
        float syncedRotation = 0;
        Link() = default;
        Link(const Link&) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): keeps its own ties
        Link& operator=(const Link&) { return *this; }
    };

    // The live, simulated Rigidbody2D that should carry this collider.
    Rigidbody2D* FindRigidbody() const;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Link link_;
};

}  // namespace ulvo
