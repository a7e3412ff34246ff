// The 2D physics simulation: a Box2D world stepped once per fixed step, with the live bodies and
// colliders of the scene and the point and ray queries over them.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/vector_math.h"
#include "platform/physics/layer_mask.h"

class b2World;
class b2Body;

namespace ulvo {

class Rigidbody2D;
class Collider2D;

// What a ray query hit: the collider (null when nothing), the hit point and its distance along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Add to the frame loop with AddSystem; every fixed step it pushes moved transforms to their bodies,
// steps Box2D by Time::kFixedDeltaTime and writes the bodies' poses back to their transforms.
// Main thread only. Components join the active world when they go live; while no world is active
// they wait and join the next one that becomes active.
class PhysicsWorld2D final : public FrameSystem {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The first world created becomes the active one.
    explicit PhysicsWorld2D(Vec2 gravity = kDefaultGravity);
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
    // Hands its live bodies and colliders back to the waiting list (no active world remains).
    ~PhysicsWorld2D() override;

    // The world live components join; null when there is none.
    static PhysicsWorld2D* Active();
    // Makes this the active world: the previous one hands over every live body and collider.
    void MakeActive();

    void FixedStep() override;
    // One simulation step of dt seconds (FixedStep uses the fixed step length).
    void Step(float dt);

    Vec2 gravity() const;
    // Metres per second squared.
    void SetGravity(Vec2 gravity);
    // Bodies at rest may sleep (on by default); off keeps every body simulated.
    void SetAllowSleeping(bool allow);
    // Whether colliders on layers a and b touch each other (all pairs do by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // The collider under point on the layers of layerMask, the one nearest the viewer (lowest z)
    // when several overlap; null when none. Triggers count.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kAllLayers);
    // The first collider a 3D ray meets, each collider lying in the plane z = its object's z; only
    // hits up to distance along the (normalised) direction count. A ray parallel to the plane is
    // cast across it in x and y.
    RaycastHit2D GetRayIntersection(Vec3 origin, Vec3 direction,
                                    float distance = std::numeric_limits<float>::infinity(),
                                    uint32_t layerMask = LayerMask::kAllLayers);

    // Pushes transforms moved by game code to their bodies; steps and queries call it first.
    void SyncTransforms();

    size_t BodyCount() const { return bodies_.size(); }
    size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class LayerFilter;

    // Called by the components when they go live and when they stop.
    static void Join(Rigidbody2D* body);
    // With reattach, colliders that stay live move to another body (or their own static one).
    static void Leave(Rigidbody2D* body, bool reattach);
    static void Join(Collider2D* collider);
    static void Leave(Collider2D* collider);

    void BuildBody(Rigidbody2D* body);
    // Removes the body; with reattach its colliders that stay live move to another body.
    void RemoveBody(Rigidbody2D* body, bool reattach);
    void BuildCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void AdoptWaiting();
    void ReleaseAll();
    void WriteBack();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerFilter> filter_;
    std::array<uint32_t, LayerMask::kLayerCount> layerCollisions_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace ulvo
