// Sections: world lifetime and activation · joining and leaving · bodies · colliders · stepping ·
// queries.
#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {
namespace {

// The world that components join when they go live. It is a plain pointer without ownership; the
// destructor of the active world resets it.
PhysicsWorld2D* g_active = nullptr;
// Live components that joined while no world was active; the next active world adopts them.
std::vector<Rigidbody2D*> g_waitingBodies;
std::vector<Collider2D*> g_waitingColliders;

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Removes the first match and keeps the order of the rest. An absent item is no error, which lets
// Leave call this without knowing whether the component was waiting.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Counter-clockwise for positive angles: (1, 0) turned by pi/2 becomes (0, 1). BuildCollider
// passes a negative angle to go from world axes to body axes.
Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Reads back the pointer that BuildCollider stores in the fixture's user data. Bodies made by
// BuildBody hold a Rigidbody2D there instead, so this cast fits fixtures only.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Writes a pose to a transform, keeping its depth, and returns the pose as the transform now reads
// it (so the next comparison is exact despite rounding through the parents).
void WritePose(Transform& t, b2Vec2 p, float radians, Vec2& syncedPosition, float& syncedRotation) {
    const Vec3 current = t.position();
    t.SetPosition({p.x, p.y, current.z});
    const float degrees = radians / kDegreesToRadians;
    const Transform* parent = t.parent();
    // Box2D angles are absolute, the transform takes a local one: a body at 90 degrees under a
    // parent at 30 gets 60.
    t.SetLocalRotation(parent ? degrees - parent->rotation() : degrees);
    syncedPosition = t.position().xy();
    syncedRotation = t.rotation();
}

// Moves body to the transform's pose when game code moved the transform since the last sync; a
// moved body wakes, so that a resting one teleported into the air falls again.
void PushPose(const Transform& t, b2Body* body, Vec2& syncedPosition, float& syncedRotation) {
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    // Exact comparison works because the synced values were read from the transform itself. Depth
    // takes no part, so a change in z alone neither moves nor wakes the body.
    if (position == syncedPosition && rotation == syncedRotation) return;
    body->SetTransform({position.x, position.y}, rotation * kDegreesToRadians);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    syncedPosition = position;
    syncedRotation = rotation;
}

}  // namespace

// Contacts only between colliders whose layers are set to touch.
class PhysicsWorld2D::LayerFilter final : public b2ContactFilter {
public:
    // Holds a reference to the world's matrix, not a copy, so SetLayerCollision needs no new
    // filter.
    explicit LayerFilter(const std::array<uint32_t, LayerMask::kLayerCount>& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Box2D's own rules, the fixtures' category, mask and group bits, come first; the layer
        // matrix can only forbid further pairs.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        const int la = ColliderOf(a)->gameObject()->layer;
        const int lb = ColliderOf(b)->gameObject()->layer;
        // A layer outside 0..31 has no row or bit in the matrix, so such objects collide with
        // everything, matching GetLayerCollision.
        if (la < 0 || la >= LayerMask::kLayerCount || lb < 0 || lb >= LayerMask::kLayerCount) return true;
        return (matrix_[static_cast<size_t>(la)] >> lb) & 1u;
    }

private:
    const std::array<uint32_t, LayerMask::kLayerCount>& matrix_;
};

// ---- World lifetime and activation -------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Vec2 gravity) : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
    // All layers touch until SetLayerCollision clears a pair. The matrix is filled before the
    // filter is installed and before MakeActive can build any fixture.
    layerCollisions_.fill(LayerMask::kAllLayers);
    filter_ = std::make_unique<LayerFilter>(layerCollisions_);
    world_->SetContactFilter(filter_.get());
    // The first world activates itself; a later one stays idle until MakeActive is called on it.
    if (!g_active) MakeActive();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // No other world takes over here. The components released below wait until a world is made
    // active.
    if (g_active == this) g_active = nullptr;
    ReleaseAll();
}

PhysicsWorld2D* PhysicsWorld2D::Active() { return g_active; }

void PhysicsWorld2D::MakeActive() {
    if (g_active == this) return;
    // The old world must let go first: its release puts the live components on the waiting lists,
    // which AdoptWaiting then empties into this world.
    if (g_active) g_active->ReleaseAll();
    g_active = this;
    AdoptWaiting();
}

void PhysicsWorld2D::AdoptWaiting() {
    // Bodies first, so that the colliders find them.
    std::vector<Rigidbody2D*> bodies;
    // Swapping empties the global list before building starts, so the loop walks a private list
    // that no Join or Leave can change under it.
    bodies.swap(g_waitingBodies);
    for (Rigidbody2D* body : bodies) BuildBody(body);
    std::vector<Collider2D*> colliders;
    colliders.swap(g_waitingColliders);
    for (Collider2D* collider : colliders)
        if (!collider->link_.world) BuildCollider(collider);
}

void PhysicsWorld2D::ReleaseAll() {
    // Everything still live waits for the next active world.
    while (!colliders_.empty()) {
        // Taken from the back because RemoveCollider erases the entry from colliders_, which would
        // upset a forward loop. Colliders go before bodies, so each is queued here itself and
        // RemoveBody finds none left to carry.
        Collider2D* collider = colliders_.back();
        RemoveCollider(collider);
        g_waitingColliders.push_back(collider);
    }
    while (!bodies_.empty()) {
        Rigidbody2D* body = bodies_.back();
        RemoveBody(body, false);
        g_waitingBodies.push_back(body);
    }
    // Popping from the back queued the components last to first; reversing restores the order in
    // which they joined, so the next world builds them in the same order.
    std::reverse(g_waitingColliders.begin(), g_waitingColliders.end());
    std::reverse(g_waitingBodies.begin(), g_waitingBodies.end());
}

Vec2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) { world_->SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld2D::SetAllowSleeping(bool allow) { world_->SetAllowSleeping(allow); }

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return;
    // Clears or sets one bit in one row. It is called for both (a, b) and (b, a), because the
    // filter looks up only the first fixture's row and Box2D may pass the two in either order.
    auto set = [&](int row, int column) {
        if (collide) layerCollisions_[static_cast<size_t>(row)] |= 1u << column;
        else layerCollisions_[static_cast<size_t>(row)] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
    // Out-of-range layers report true, the same answer the contact filter gives for them.
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return true;
    return (layerCollisions_[static_cast<size_t>(a)] >> b) & 1u;
}

// ---- Joining and leaving -----------------------------------------------------------------------

void PhysicsWorld2D::Join(Rigidbody2D* body) {
    // Already in a world: a second Join would create a second Box2D body for the same component.
    if (body->link_.world) return;
    if (g_active) g_active->BuildBody(body);
    else if (std::find(g_waitingBodies.begin(), g_waitingBodies.end(), body) == g_waitingBodies.end())
        g_waitingBodies.push_back(body);
}

void PhysicsWorld2D::Leave(Rigidbody2D* body, bool reattach) {
    // A component is either waiting or in a world; both cases are handled, so leaving twice, or
    // without ever having joined, does nothing. This also keeps destroyed components out of the
    // waiting list.
    EraseOne(g_waitingBodies, body);
    if (PhysicsWorld2D* world = body->link_.world) world->RemoveBody(body, reattach);
}

void PhysicsWorld2D::Join(Collider2D* collider) {
    if (collider->link_.world) return;
    if (g_active) g_active->BuildCollider(collider);
    else if (std::find(g_waitingColliders.begin(), g_waitingColliders.end(), collider) == g_waitingColliders.end())
        g_waitingColliders.push_back(collider);
}

void PhysicsWorld2D::Leave(Collider2D* collider) {
    EraseOne(g_waitingColliders, collider);
    if (PhysicsWorld2D* world = collider->link_.world) world->RemoveCollider(collider);
}

// ---- Bodies ------------------------------------------------------------------------------------

void PhysicsWorld2D::BuildBody(Rigidbody2D* rb) {
    Rigidbody2D::Link& link = rb->link_;
    const Transform& t = rb->transform();
    b2BodyDef def;
    switch (rb->bodyType_) {
        case RigidbodyType2D::Dynamic: def.type = b2_dynamicBody; break;
        case RigidbodyType2D::Kinematic: def.type = b2_kinematicBody; break;
        case RigidbodyType2D::Static: def.type = b2_staticBody; break;
    }
    // Recorded as already synced, so the first SyncTransforms does not push the pose the body was
    // just created with.
    link.syncedPosition = t.position().xy();
    link.syncedRotation = t.rotation();
    def.position.Set(link.syncedPosition.x, link.syncedPosition.y);
    def.angle = link.syncedRotation * kDegreesToRadians;
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * kDegreesToRadians;
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->linearDrag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    // link.body has to be set before the colliders are moved below, since BuildCollider creates
    // its fixtures on it.
    link.body = world_->CreateBody(&def);
    link.world = this;
    bodies_.push_back(rb);

    // Colliders already in the world that now belong to this body move onto it.
    std::vector<Collider2D*> candidates;
    rb->gameObject()->GetComponentsInChildren(candidates, false);
    for (Collider2D* c : candidates) {
        // Skips colliders not yet in this world, those already on this body, and those for which
        // FindRigidbody picks another one, such as a nearer body on a child object.
        if (c->link_.world != this || c->link_.rigidbody == rb || c->FindRigidbody() != rb) continue;
        RemoveCollider(c);
        BuildCollider(c);
    }
    rb->ApplyMass();
    // A force left pending in the link goes to the new body once and is then cleared, so that a
    // later rebuild does not apply it again.
    if (link.pendingForce.x != 0 || link.pendingForce.y != 0) {
        link.body->ApplyForceToCenter({link.pendingForce.x, link.pendingForce.y}, true);
        link.pendingForce = {};
    }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb, bool reattach) {
    Rigidbody2D::Link& link = rb->link_;
    if (link.world != this) return;
    // Keep the motion, so that a body switched off and on again carries on.
    const b2Vec2 v = link.body->GetLinearVelocity();
    // BuildBody starts the next body from these fields. Velocities are read before DestroyBody,
    // after which link.body may no longer be used.
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = link.body->GetAngularVelocity() / kDegreesToRadians;

    std::vector<Collider2D*> carried;
    // Moves the list out first: the link is left empty, and the colliders can still be walked for
    // reattaching once the body is gone.
    carried.swap(link.colliders);
    for (Collider2D* c : carried) {
        // Destroying the body destroys its fixtures; the colliders only forget them.
        c->link_.fixture = nullptr;
        c->link_.rigidbody = nullptr;
        c->link_.world = nullptr;
        EraseOne(colliders_, c);
    }
    world_->DestroyBody(link.body);
    link.body = nullptr;
    link.world = nullptr;
    EraseOne(bodies_, rb);
    // With reattach, each collider that is still live is built again and looks for its carrier
    // anew: a body further up, or a static body of its own.
    if (!reattach) return;
    for (Collider2D* c : carried)
        if (c->isActiveAndEnabled()) BuildCollider(c);
}

// ---- Colliders ---------------------------------------------------------------------------------

void PhysicsWorld2D::BuildCollider(Collider2D* collider) {
    Collider2D::Link& link = collider->link_;
    const Transform& t = collider->transform();
    const Vec3 scale3 = t.lossyScale();
    const Vec2 scale{std::fabs(scale3.x), std::fabs(scale3.y)};
    // The world position of the offset, with the object's scale and rotation already applied.
    // CreateFixture therefore uses placement.scale for the extents only, not for the centre.
    const Vec2 center = t.TransformPoint({collider->offset_.x, collider->offset_.y, 0}).xy();

    b2Body* body = nullptr;
    Collider2D::Placement placement{};
    placement.scale = scale;
    if (Rigidbody2D* rb = collider->FindRigidbody()) {
        // Relative to the carrying object's transform: its body is moved there before the next step.
        const Transform& bt = rb->transform();
        const float bodyRadians = bt.rotation() * kDegreesToRadians;
        // World offset turned back into body axes: with the body at (2, 0) turned by 90 degrees, a
        // centre at (2, 1) differs by (0, 1) and becomes (1, 0) in the body's frame.
        placement.center = Rotate(center - bt.position().xy(), -bodyRadians);
        placement.angle = (t.rotation() - bt.rotation()) * kDegreesToRadians;
        body = rb->link_.body;
        link.rigidbody = rb;
        // The body's list lets RemoveBody find the fixtures that vanish with it; RemoveCollider
        // takes the entry out again.
        rb->link_.colliders.push_back(collider);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Without a rigidbody the collider keeps its own synced pose, which SyncTransforms
        // compares to move the static body after the transform.
        link.syncedPosition = t.position().xy();
        link.syncedRotation = t.rotation();
        def.position.Set(link.syncedPosition.x, link.syncedPosition.y);
        def.angle = link.syncedRotation * kDegreesToRadians;
        link.ownBody = world_->CreateBody(&def);
        body = link.ownBody;
        placement.center = Rotate(center - link.syncedPosition, -def.angle);
        // The static body already has the collider's rotation, so the shape is not turned again
        // within it.
        placement.angle = 0;
    }

    b2FixtureDef def;
    def.friction = collider->friction_;
    def.restitution = collider->bounciness_;
    def.isSensor = collider->isTrigger_;
    // With density 1 Box2D's computed mass equals the area: a box of 2 by 3 metres weighs 6 before
    // ApplyMass runs.
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    link.fixture = collider->CreateFixture(body, def, placement);
    link.world = this;
    colliders_.push_back(collider);
    // Runs after the fixture exists, because adding one makes Box2D recompute the body's mass from
    // its fixtures.
    if (link.rigidbody) link.rigidbody->ApplyMass();
}

void PhysicsWorld2D::RemoveCollider(Collider2D* collider) {
    Collider2D::Link& link = collider->link_;
    // Keeps a collider that is out of the world, or in another one, from being taken apart here.
    if (link.world != this) return;
    if (Rigidbody2D* rb = link.rigidbody) {
        // Only a shape on a shared body is destroyed by itself; the collider's own static body,
        // destroyed below, takes its fixture with it.
        rb->link_.body->DestroyFixture(link.fixture);
        EraseOne(rb->link_.colliders, collider);
        rb->ApplyMass();
    }
    if (link.ownBody) world_->DestroyBody(link.ownBody);
    link.fixture = nullptr;
    link.ownBody = nullptr;
    link.rigidbody = nullptr;
    link.world = nullptr;
    EraseOne(colliders_, collider);
}

// ---- Stepping ----------------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep() { Step(Time::kFixedDeltaTime); }

void PhysicsWorld2D::Step(float dt) {
    // Transforms moved by game code since the last sync must reach Box2D first, or WriteBack would
    // overwrite the move with the old simulated pose.
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        // The pose before the step, taken after the sync so that it includes moves made by game
        // code.
        rb->link_.previousPosition = t.position().xy();
        rb->link_.previousRotation = t.rotation();
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
}

void PhysicsWorld2D::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_)
        PushPose(rb->transform(), rb->link_.body, rb->link_.syncedPosition, rb->link_.syncedRotation);
    // Colliders on a rigidbody have no body of their own to push; their fixtures move with the one
    // that carries them.
    for (Collider2D* c : colliders_)
        if (c->link_.ownBody)
            PushPose(c->transform(), c->link_.ownBody, c->link_.syncedPosition, c->link_.syncedRotation);
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->link_.body;
        // Static bodies are not moved by the step, and sleeping ones are at rest, so their
        // transforms are left alone. Kinematic bodies are written, since their velocity moves
        // them.
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        WritePose(rb->transform(), body->GetPosition(), body->GetAngle(), rb->link_.syncedPosition,
                  rb->link_.syncedRotation);
    }
}

// ---- Queries -----------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        LayerMask mask;
        Collider2D* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            // The box query reports fixtures whose bounding boxes overlap, so the exact shape is
            // tested here. Returning true keeps the query going, as a later fixture may lie in
            // front.
            if (!mask.Contains(c->gameObject()->layer) || !fixture->TestPoint(p)) return true;
            const float z = c->transform().position().z;
            // The smallest z wins, whatever order Box2D reports in; on equal z the first one
            // reported stays.
            if (!best || z < bestZ) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } query;
    query.p = {point.x, point.y};
    query.mask = layerMask;
    b2AABB box;
    // A point has no extent, so the query uses a tiny box around it to gather candidates;
    // TestPoint still decides with the exact point.
    box.lowerBound = query.p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = query.p + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_->QueryAABB(&query, box);
    return query.best;
}

RaycastHit2D PhysicsWorld2D::GetRayIntersection(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask) {
    const float length = direction.Length();
    // Written as negated comparisons so that NaN is refused as well as a zero direction or a
    // negative distance. An infinite distance passes.
    if (!(length > 0) || !(distance >= 0)) return {};
    const Vec3 dir = direction * (1.0f / length);
    const LayerMask mask = layerMask;
    SyncTransforms();
    RaycastHit2D hit;

    if (std::fabs(dir.z) > 1e-6f) {
        // Each collider lies in its own plane z = const: meet that plane, then test the point.
        for (Collider2D* c : colliders_) {
            if (!mask.Contains(c->gameObject()->layer)) continue;
            // The direction has length 1, so t is a distance along the ray: from z = -10 with
            // dir.z = 0.8, a collider at z = 0 is met at t = 12.5.
            const float t = (c->transform().position().z - origin.z) / dir.z;
            // Drops planes behind the origin or out of range, and those no nearer than the current
            // hit; at equal distance the collider earlier in colliders_ is kept.
            if (t < 0 || t > distance || (hit && t >= hit.distance)) continue;
            const Vec2 p{origin.x + dir.x * t, origin.y + dir.y * t};
            if (!c->link_.fixture->TestPoint({p.x, p.y})) continue;
            hit = {c, p, t};
        }
        return hit;
    }

    // Parallel to the plane: an ordinary 2D ray cast in x and y, nearest hit first.
    constexpr float kLongestRay = 1e5f;
    // An infinite distance would give the ray an end point that is not finite, so the length is
    // capped. In this branch z plays no part in choosing the hit.
    const float reach = std::min(distance, kLongestRay);
    struct Cast final : b2RayCastCallback {
        LayerMask mask;
        RaycastHit2D* hit = nullptr;
        float reach = 0;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            if (!mask.Contains(c->gameObject()->layer)) return -1;  // ignore, go on
            *hit = {c, {point.x, point.y}, fraction * reach};
            // The returned fraction shortens the ray, so the last hit written is the nearest. With
            // reach 20, a fraction of 0.25 is stored as distance 5.
            return fraction;  // only nearer hits from now on
        }
    } cast;
    cast.mask = mask;
    cast.hit = &hit;
    cast.reach = reach;
    const b2Vec2 from{origin.x, origin.y};
    const b2Vec2 to{origin.x + dir.x * reach, origin.y + dir.y * reach};
    // Box2D requires a ray of some length, so distance 0 returns the empty hit.
    if (reach > 0) world_->RayCast(&cast, from, to);
    return hit;
}

}  // namespace ulvo
