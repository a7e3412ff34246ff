#include "platform/physics/rigidbody_2d.h"

#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world_2d.h"

namespace ulvo {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Stands in for a mass at or below zero, which Box2D cannot simulate.
constexpr float kTinyMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::DescribeFields(FieldList<Rigidbody2D>& f) {
    f("bodyType", &Rigidbody2D::bodyType_);
    f("mass", &Rigidbody2D::mass_);
    f("gravityScale", &Rigidbody2D::gravityScale_);
    f("linearDrag", &Rigidbody2D::linearDrag_);
    f("angularDrag", &Rigidbody2D::angularDrag_);
    f("freezeRotation", &Rigidbody2D::freezeRotation_);
    f("velocity", &Rigidbody2D::velocity_);
    f("angularVelocity", &Rigidbody2D::angularVelocity_);
}
ULVO_REGISTER_COMPONENT(Rigidbody2D)

Rigidbody2D::~Rigidbody2D() { PhysicsWorld2D::Leave(this, false); }

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Join(this); }

void Rigidbody2D::OnDisable() {
    // The colliders stay in the world (on another body) only while the object stays active; when
    // the object itself goes away they are about to leave too.
    const GameObject* owner = gameObject();
    PhysicsWorld2D::Leave(this, owner && owner->activeInHierarchy() && !owner->IsDestroyed());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!link_.body) return;
    link_.body->SetType(ToBox2D(type));
    ApplyMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    mass_ = kilograms;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_.body) link_.body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (link_.body) link_.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (link_.body) link_.body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!link_.body) return;
    link_.body->SetFixedRotation(freeze);
    ApplyMass();  // Box2D recomputes the mass from the shapes when this flag changes
}

Vec2 Rigidbody2D::velocity() const {
    if (!link_.body) return velocity_;
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (link_.body) link_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() / kDegreesToRadians : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

Vec2 Rigidbody2D::position() const {
    if (!link_.body) return gameObject() ? transform().position().xy() : Vec2{};
    // Game code moved the object since the last step: the body goes there before the next one.
    const Vec2 placed = transform().position().xy();
    if (placed != link_.syncedPosition) return placed;
    const b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!link_.body) return gameObject() ? transform().rotation() : 0.0f;
    return link_.body->GetAngle() / kDegreesToRadians;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (b2Body* body = link_.body) {
        if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        else body->ApplyForceToCenter({force.x, force.y}, true);
        return;
    }
    if (mode == ForceMode2D::Impulse) velocity_ += force / (mass_ > 0 ? mass_ : kTinyMass);
    else link_.pendingForce += force;
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = link_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes' areas; keep its centre and the shape of its inertia but
    // scale both to the mass set here.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float target = mass_ > 0 ? mass_ : kTinyMass;
    const float centreOffset = b2Dot(data.center, data.center);
    const float centralInertia = data.I - data.mass * centreOffset;
    const float ratio = data.mass > 0 ? target / data.mass : 0.0f;
    data.I = centralInertia > 0 ? centralInertia * ratio + target * centreOffset : 0.0f;
    data.mass = target;
    body->SetMassData(&data);
}

bool Rigidbody2D::InterpolatedPose(float fraction, Vec2& position, float& rotation) const {
    if (!link_.body) return false;
    const Transform& t = transform();
    if (t.position().xy() != link_.syncedPosition || t.rotation() != link_.syncedRotation) return false;
    const Vec2 from = link_.previousPosition, to = link_.syncedPosition;
    position = from + (to - from) * fraction;
    // The short way round, for a body that crossed ±180 degrees during the step.
    const float turn = std::remainder(link_.syncedRotation - link_.previousRotation, 360.0f);
    rotation = link_.previousRotation + turn * fraction;
    return true;
}

}  // namespace ulvo
