// A body simulated by the 2D physics world: its object's transform follows the body after every step.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/enum_names.h"
#include "platform/core/vector_math.h"

class b2Body;

namespace ulvo {

class Collider2D;
class PhysicsWorld2D;

// Dynamic bodies move under gravity and forces, kinematic ones only by their velocity, static ones never.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
inline constexpr EnumNames<RigidbodyType2D, 3> kRigidbodyType2DNames({"Dynamic", "Kinematic", "Static"});
constexpr const auto& EnumNamesOf(RigidbodyType2D) { return kRigidbodyType2DNames; }

// Force: a continuous force, applied over the next step (newtons). Impulse: an instant change of
// momentum (newton-seconds).
enum class ForceMode2D { Force = 0, Impulse = 1 };
inline constexpr EnumNames<ForceMode2D, 2> kForceMode2DNames({"Force", "Impulse"});
constexpr const auto& EnumNamesOf(ForceMode2D) { return kForceMode2DNames; }

// The body exists while the component is live (enabled on an active object) and a world is active;
// it starts at the transform's pose. Colliders on the same object or on descendants without a body
// of their own belong to it. The settings below can change at any time.
class Rigidbody2D : public Component {
    ULVO_COMPONENT(Rigidbody2D)
public:
    static void DescribeFields(FieldList<Rigidbody2D>& f);

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // Kilograms, whatever the colliders' sizes; values at or below zero count as a tiny mass.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Multiplies the world's gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear damping per second (0: none).
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    // Angular damping per second.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // A body with frozen rotation never turns.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Metres per second. Before the body exists this is the velocity it will start with.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position of the body (its object's transform while it is not simulated).
    Vec2 position() const;
    // World rotation in degrees.
    float rotation() const;

    // Applies force at the centre of mass. A continuous force acts during the next step only; on a
    // body that does not exist yet it is kept for the first step, an impulse changes the start velocity.
    // Only dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // True while Box2D simulates this body.
    bool IsSimulated() const { return link_.body != nullptr; }

    // Where to draw the body at this fraction (0..1) of the way from its pose before the last
    // fixed step to its pose after it. False, and nothing is written, when the body is not
    // simulated or its transform was moved since the physics wrote it: draw the transform then.
    bool InterpolatedPose(float fraction, Vec2& position, float& rotation) const;
    // Colliders currently attached to the body.
    const std::vector<Collider2D*>& attachedColliders() const { return link_.colliders; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    // Runtime ties to Box2D; a copy (template instance) starts without them.
    struct Link {
        PhysicsWorld2D* world = nullptr;
        b2Body* body = nullptr;
        std::vector<Collider2D*> colliders;
        Vec2 pendingForce{};
        Vec2 syncedPosition{};
        float syncedRotation = 0;
        Vec2 previousPosition{};  // pose when the last fixed step began
        float previousRotation = 0;
        Link() = default;
        Link(const Link&) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): keeps its own ties
        Link& operator=(const Link&) { return *this; }
    };

    // Mass and inertia from the settings, after any change of the colliders.
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    Link link_;
};

}  // namespace ulvo
