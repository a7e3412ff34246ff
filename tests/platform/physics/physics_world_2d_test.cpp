// Bodies following gravity and forces, the point and ray queries, removal from live objects, and
// the poses drawn between two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {
namespace {

// Steps a small scene with a 2D physics world and checks that bodies, colliders and transforms
// stay in agreement. The fixture makes its scene active before any object is created and adds the
// world to the frame loop; each frame of kStep seconds then moves the bodies one step and writes
// their poses to the transforms, while a transform moved by a test carries its body along.
// Physics2D queries answer at once, between steps too. The lifetime test works without the
// fixture, creating and ending worlds by hand.
constexpr double kStep = 0.02;

// Every test gets its own scene, loop and world, so body and collider counts start at zero.
class PhysicsWorld2DTest : public ::testing::Test {
protected:
    // GameObject::Create is given no scene, so the active one has to be set first.
    void SetUp() override {
        Scene::SetActive(&scene);
        loop.AddSystem(&world);
    }
    // Clears the global pointer before the scene it points to is destroyed with the fixture.
    void TearDown() override { Scene::SetActive(nullptr); }

    // Runs whole fixed steps, one per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kStep);
    }
    // The body is added before the circle, so the circle finds a body to attach to. Left as
    // created, the body is dynamic and falls.
    GameObject* Ball(const char* name, Vec3 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(at);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // Without a Rigidbody2D the box is static: it can be hit and found but never moves. Left at
    // its defaults it is one unit wide.
    GameObject* Marker(const char* name, Vec3 at, int layer, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition(at);
        go->layer = layer;
        go->tag = tag;
        go->AddComponent<BoxCollider2D>();
        return go;
    }

    // The order matters: the loop refers to the scene, and destruction in reverse ends the world
    // while the scene and its components still exist.
    Scene scene;
    FrameLoop loop{scene};
    PhysicsWorld2D world;
};

TEST_F(PhysicsWorld2DTest, ABodyFallsUnderGravityAndItsTransformFollows) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform.SetPosition({3, 0, 0});
    GameObject* ball = GameObject::Create("ball", parent);
    // With the parent at x = 3 the ball starts at (3, 10, 4) in the world, so local and world x
    // differ and a mix-up of the two would show.
    ball->transform.SetLocalPosition({0, 10, 4});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    GameObject* floating = Ball("floating", {-3, 10, 0});
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);

    Steps(50);  // one second
    // Semi-implicit Euler over 50 steps: v = g t, y = y0 - g dt^2 n(n+1)/2.
    const float expectedY = 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The sum gives 10 - 5.0031 = 4.9969. The exact parabola would give 5.095, far outside the
    // tolerance, so this pins the way of stepping as well as gravity.
    EXPECT_NEAR(ball->transform.position().y, expectedY, 1e-3f);
    EXPECT_NEAR(ball->transform.position().x, 3, 1e-5f);
    EXPECT_FLOAT_EQ(ball->transform.position().z, 4) << "the depth is the game's, not the physics'";
    EXPECT_NEAR(ball->transform.localPosition().y, expectedY, 1e-3f) << "written through the parent";
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(rb->position(), ball->transform.position().xy());
    EXPECT_FLOAT_EQ(floating->transform.position().y, 10);

    // A transform moved by game code carries its body along (a teleport).
    ball->transform.SetPosition({0, 20, 4});
    Steps(1);
    // Even at its old speed of about 9.8 the ball falls only some 0.2 in this step, to about 19.8.
    // A body left at its old place would have pulled the transform back to x = 3.
    EXPECT_NEAR(ball->transform.position().x, 0, 1e-4f);
    EXPECT_GT(ball->transform.position().y, 19.5f);
}

TEST_F(PhysicsWorld2DTest, ContinuousForceActsForOneStepAndImpulseAtOnce) {
    // Without gravity the pushed balls move along x only.
    world.SetGravity({0, 0});
    struct Case {
        ForceMode2D mode;
        float velocityAtOnce;      // right after AddForce
        float velocityAfterSteps;  // after two steps
    };
    // Mass 2, force 10: a force gives 10 / 2 * 0.02 over the one step; an impulse 10 / 2 at once.
    const Case cases[] = {{ForceMode2D::Force, 0, 0.1f}, {ForceMode2D::Impulse, 5, 5}};
    for (const Case& c : cases) {
        GameObject* go = Ball("pushed", {0, 0, 0});
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetMass(2);
        // A continuous force is kept for the coming step, so the velocity read right after it is
        // still 0.
        rb->AddForce({10, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.velocityAtOnce, 1e-5f) << static_cast<int>(c.mode);
        // Two steps tell one step of force from a lasting one, which would reach 0.2 instead of
        // 0.1.
        Steps(2);
        EXPECT_NEAR(rb->velocity().x, c.velocityAfterSteps, 1e-5f) << static_cast<int>(c.mode);
        Destroy(go);
        // The destroyed ball leaves at the end of a frame; this step lets that happen before the
        // next row puts a new ball in the same place.
        Steps(1);
    }
    // Kinematic and static bodies ignore forces.
    GameObject* wall = Ball("wall", {5, 0, 0});
    auto* rb = wall->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->AddForce({10, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsWorld2DTest, ForcesOnABodyNotYetSimulatedApplyWhenItJoins) {
    world.SetGravity({0, 0});
    GameObject* go = GameObject::Create("later");
    // Switched off before the body is added, so the body has no place in the world when the forces
    // arrive.
    go->SetActive(false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    rb->AddForce({50, 0}, ForceMode2D::Force);
    EXPECT_FALSE(rb->IsSimulated());
    go->SetActive(true);
    Steps(1);
    // Both kinds are saved until the body joins: 4 from the impulse plus 50 * 0.02 = 1 from the
    // force, at the default mass of 1.
    EXPECT_NEAR(rb->velocity().x, 4 + 50 * 0.02f, 1e-4f);
}

TEST_F(PhysicsWorld2DTest, QueriesHonourTheLayerMaskAndReportTheTag) {
    // Coin and enemy share x and y and differ in layer and depth. The simulation is flat, so z
    // only decides which of them a query reports.
    Marker("coin", {1, 1, 2}, 8, "Coin");
    Marker("enemy", {1, 1, 5}, 9, "Enemy");
    Marker("far", {6, 1, 0}, 8, "Coin");
    struct Case {
        Vec2 point;
        uint32_t mask;
        const char* expected;  // object name, or "" for nothing
    };
    // A mask has one bit for each layer, 1u << 8 for layer 8. The boxes reach 0.5 from their
    // centre, so 1.6 misses the one at 1 and 6.4 hits the one at 6.
    const Case cases[] = {
        {{1, 1}, 1u << 8, "coin"},
        {{1, 1}, 1u << 9, "enemy"},
        {{1, 1}, (1u << 8) | (1u << 9), "coin"},  // nearest the viewer: lower z
        {{1, 1}, 1u << 3, ""},
        {{1.6f, 1}, LayerMask::kAllLayers, ""},  // just outside the unit box
        {{6.4f, 0.6f}, LayerMask::kAllLayers, "far"},
    };
    for (const Case& c : cases) {
        const std::string where =
            std::to_string(c.point.x) + "," + std::to_string(c.point.y) + " mask " + std::to_string(c.mask);
        // The point query and the straight ray must agree in every row, on the depth order as
        // well.
        Collider2D* overlap = Physics2D::OverlapPoint(c.point, c.mask);
        // The ray from a camera at z = -10 looking along +z through the same point.
        RaycastHit2D hit = Physics2D::GetRayIntersection({c.point.x, c.point.y, -10}, {0, 0, 1},
                                                         std::numeric_limits<float>::infinity(), c.mask);
        EXPECT_EQ(overlap ? overlap->gameObject()->name : "", c.expected) << where;
        EXPECT_EQ(hit ? hit.collider->gameObject()->name : "", c.expected) << where;
    }
    RaycastHit2D hit = Physics2D::GetRayIntersection({1, 1, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->tag, "Coin");
    // Measured along z from -10 to the coin at 2, which is also why a limit of 11.5 falls short.
    EXPECT_FLOAT_EQ(hit.distance, 12);
    EXPECT_FALSE(Physics2D::GetRayIntersection({1, 1, -10}, {0, 0, 1}, 11.5f)) << "beyond the distance";
    EXPECT_FALSE(Physics2D::GetRayIntersection({1, 1, -10}, {0, 0, -1})) << "behind the origin";
    // A slanted ray meets each collider's plane at its own point: it passes below the coin's box at
    // z = 2 (y = -2) and crosses the enemy's at z = 5 (y = 1).
    hit = Physics2D::GetRayIntersection({1, -4, 0}, {0, 1, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "enemy");
    // The direction (0, 1, 1) is not of unit length, yet the distance comes out in world units: 5
    // up and 5 deep give about 7.07.
    EXPECT_NEAR(hit.distance, 5 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
}

TEST_F(PhysicsWorld2DTest, AChildColliderMovesWithItsParentsBody) {
    GameObject* coin = Ball("coin", {0, 5, 0}, 0.3f);
    // The child has no body of its own, so its collider attaches to the one of its parent.
    GameObject* picker = GameObject::Create("picker", coin);
    picker->layer = 10;
    picker->tag = "Coin";
    picker->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    EXPECT_EQ(picker->GetComponent<Collider2D>()->attachedRigidbody(), coin->GetComponent<Rigidbody2D>());
    // Half a second of falling takes the coin down by about 1.28, to 3.72, well clear of its
    // starting point.
    Steps(25);
    const Vec2 at = coin->transform.position().xy();
    ASSERT_LT(at.y, 4.5f);
    // Only the child is on layer 10, so the circle of the coin itself cannot answer in its place.
    // A trigger is found like any other collider.
    Collider2D* found = Physics2D::OverlapPoint(at, 1u << 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), picker);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}, 1u << 10), nullptr) << "no longer where it started";
}

TEST_F(PhysicsWorld2DTest, RemovingAColliderOrABodyFromALiveObjectMidRun) {
    GameObject* ground = Marker("ground", {0, 0, 0}, 0, "Ground");
    // The scale stretches the unit box to 20 wide and leaves its top at y = 0.5, so a ball of
    // radius 0.5 rests at y = 1.
    ground->transform.SetLocalScale({20, 1, 1});
    GameObject* coin = Ball("coin", {0, 3, 0});
    Steps(60);
    EXPECT_NEAR(coin->transform.position().y, 1.0f, 0.05f) << "resting on the ground";

    // The collider goes at once: queries miss it in the same frame and the body falls through.
    auto* col = coin->GetComponent<CircleCollider2D>();
    const Vec2 centre = coin->transform.position().xy();
    // Finding the collider first gives the empty answer after Destroy its meaning.
    ASSERT_EQ(Physics2D::OverlapPoint(centre), col);
    Destroy(col);
    EXPECT_EQ(Physics2D::OverlapPoint(centre), nullptr);
    EXPECT_EQ(world.ColliderCount(), 1u);
    // From y = 1, thirty steps of free fall lead to about -0.8; a contact left behind would hold
    // the coin at 1.
    Steps(30);
    EXPECT_LT(coin->transform.position().y, 0.0f);

    // The body goes at once and its object stays where it was; a collider left behind stays as a
    // static one.
    GameObject* other = Ball("other", {10, 3, 0});
    auto* rb = other->GetComponent<Rigidbody2D>();
    Steps(5);
    const float y = other->transform.position().y;
    Destroy(rb);
    // The one body left is that of the coin, which lost only its collider; the ground never had
    // one.
    EXPECT_EQ(world.BodyCount(), 1u);
    Steps(20);
    EXPECT_FLOAT_EQ(other->transform.position().y, y);
    auto* left = other->GetComponent<Collider2D>();
    EXPECT_TRUE(left->IsInWorld());
    // The pointer to the destroyed body must be cleared, or it would dangle.
    EXPECT_EQ(left->attachedRigidbody(), nullptr);
    EXPECT_TRUE(left->OverlapPoint({10, y}));

    // Both together, the way a collected coin loses them, and then the object itself.
    Destroy(coin->GetComponent<Rigidbody2D>());
    // The collider is destroyed before its object in the same frame, so the object must not take
    // it out of the world a second time.
    Destroy(left);
    Destroy(other);
    Steps(3);
    EXPECT_EQ(world.BodyCount(), 0u);
    // Only the ground is left. The coin object still exists, with neither body nor collider.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(PhysicsWorld2DTest, SwitchingAnObjectOffAndOnTakesItsBodyOutAndBack) {
    GameObject* ball = Ball("ball", {0, 10, 0});
    Steps(10);
    ball->SetActive(false);
    // Checked without a step between: switching off takes effect at once, not at the end of the
    // frame.
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_EQ(Physics2D::OverlapPoint(ball->transform.position().xy()), nullptr);
    const float y = ball->transform.position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(ball->transform.position().y, y);
    // Moved while out of the world, so on return the transform decides the place, not the last
    // pose of the body.
    ball->transform.SetPosition({2, 10, 0});
    ball->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint({2, 10}), nullptr) << "back at its transform's new place";
    Steps(1);
    // Ten steps had brought the speed to about 1.96. Starting again from rest would give only
    // about 0.2 after one step, so -1 separates the two.
    EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().y, -1.0f) << "keeps falling at its old speed";
}

TEST_F(PhysicsWorld2DTest, AColliderAddedBeforeItsBodyMovesOntoIt) {
    GameObject* go = GameObject::Create("late body");
    go->transform.SetPosition({0, 5, 0});
    auto* col = go->AddComponent<CircleCollider2D>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Adding the body must take over the collider already there; otherwise it would stay behind as
    // a static one.
    EXPECT_EQ(col->attachedRigidbody(), rb);
    Steps(20);
    EXPECT_TRUE(col->OverlapPoint(go->transform.position().xy()));
    // After 20 steps the ball is about 0.82 lower, so the circle no longer covers its starting
    // point.
    EXPECT_FALSE(col->OverlapPoint({0, 5}));
}

TEST_F(PhysicsWorld2DTest, ARestingBodyMovedByGameCodeFallsAgain) {
    GameObject* ground = Marker("ground", {0, 0, 0}, 0, "");
    ground->transform.SetLocalScale({20, 1, 1});
    GameObject* ball = Ball("ball", {0, 1.2f, 0});
    Steps(150);  // long enough to fall asleep
    ASSERT_NEAR(ball->transform.position().y, 1, 0.05f);
    ball->transform.SetPosition({0, 5, 0});
    // Ten steps of falling reach about 4.78. A body still asleep would hang at exactly 5, so
    // moving the transform has to wake it.
    Steps(10);
    EXPECT_LT(ball->transform.position().y, 4.9f);
}

TEST_F(PhysicsWorld2DTest, LayersSetApartDoNotCollide) {
    GameObject* ground = Marker("ground", {0, 0, 0}, 0, "");
    ground->transform.SetLocalScale({20, 1, 1});
    GameObject* ghost = Ball("ghost", {0, 3, 0});
    // Layer and pair rule are set after the colliders were added, so both must reach colliders
    // already in the world.
    ghost->layer = 5;
    world.SetLayerCollision(0, 5, false);
    // Set as (0, 5) and read as (5, 0): the rule holds for the pair in either order.
    EXPECT_FALSE(world.GetLayerCollision(5, 0));
    Steps(60);
    EXPECT_LT(ghost->transform.position().y, 0.0f);
}

TEST_F(PhysicsWorld2DTest, TemplatesSetTheFields) {
    const nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Coin", "position": [0, 2, 0],
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 3, "gravityScale": 0.5, "linearDrag": 1,
             "angularDrag": 2, "freezeRotation": true, "velocity": [1, 2]},
            {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0.5], "isTrigger": true,
             "friction": 0.1, "bounciness": 0.7}
        ]})");
    std::vector<std::string> errors;
    auto tpl = ObjectTemplate::FromJson(node, "Test/Coin", nullptr, errors);
    // The first error is printed only if there is one, as front() on an empty list is undefined.
    ASSERT_TRUE(tpl) << (errors.empty() ? "" : errors.front());
    GameObject* go = tpl->Instantiate();
    auto* rb = go->GetComponent<Rigidbody2D>();
    auto* col = go->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(rb && col);
    EXPECT_TRUE(rb->IsSimulated());
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->linearDrag(), 1);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 2);
    EXPECT_TRUE(rb->freezeRotation());
    // No step has run since Instantiate, so gravity and drag have not yet changed the velocity.
    EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(col->radius(), 0.25f);
    EXPECT_TRUE(col->isTrigger());
    EXPECT_FLOAT_EQ(col->friction(), 0.1f);
    EXPECT_FLOAT_EQ(col->bounciness(), 0.7f);
    // The circle sits at (0, 2.5) and covers y from 2.25 to 2.75. Without the offset it would
    // cover 1.75 to 2.25, and both answers would be reversed.
    EXPECT_TRUE(col->OverlapPoint({0, 2.7f}));
    EXPECT_FALSE(col->OverlapPoint({0, 2.1f})) << "the offset moves the circle";
}

TEST(PhysicsWorld2DLifetime, ComponentsOutliveTheWorldAndJoinTheNextOne) {
    Scene scene;
    Scene::SetActive(&scene);
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->IsSimulated()) << "no world yet";
    {
        // A new world becomes the active one and takes in the components already in the active
        // scene, without a step.
        PhysicsWorld2D first;
        EXPECT_EQ(PhysicsWorld2D::Active(), &first);
        EXPECT_EQ(first.BodyCount(), 1u);
        EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    }
    // The scope has ended the first world; its components live on, and queries find nothing
    // instead of reaching into it.
    EXPECT_EQ(PhysicsWorld2D::Active(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    PhysicsWorld2D second;
    EXPECT_EQ(second.ColliderCount(), 1u);
    Destroy(ball);
    // No frame loop runs here, so the end of the frame, when destroyed objects leave, is called by
    // hand.
    scene.EndOfFrame(0);
    EXPECT_EQ(second.BodyCount(), 0u);
    Scene::SetActive(nullptr);
}

}  // namespace
}  // namespace ulvo

namespace ulvo {
namespace {

TEST_F(PhysicsWorld2DTest, ABodyMovedByGameCodeReportsWhereItWasPutBeforeTheNextStep) {
    GameObject* ball = Ball("ball", {0, 0, 0});
    Steps(1);
    ball->transform.SetPosition({4, 2, 0});
    // No step has run since the move, so the position must come from the transform, not from the
    // last simulated pose.
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->position(), (Vec2{4, 2}));
}

TEST_F(PhysicsWorld2DTest, ABodyIsDrawnBetweenItsLastTwoPosesUntilGameCodeMovesIt) {
    GameObject* ball = Ball("ball", {0, 10, 0});
    Steps(3);
    auto* body = ball->GetComponent<Rigidbody2D>();
    // The pose before the last step and, below, the one after it are the two ends the drawn pose
    // has to lie between.
    const Vec2 now = ball->transform.position().xy();
    Steps(1);
    const Vec2 after = ball->transform.position().xy();
    ASSERT_LT(after.y, now.y) << "falling";
    Vec2 drawn;
    float rotation = 0;
    // 0 gives the older pose and 1 the newer. The ball goes from about 9.9765 to 9.9608, so 0.25
    // draws it near 9.9725.
    for (float fraction : {0.0f, 0.25f, 1.0f}) {
        ASSERT_TRUE(body->InterpolatedPose(fraction, drawn, rotation));
        EXPECT_NEAR(drawn.y, now.y + (after.y - now.y) * fraction, 1e-5) << fraction;
        EXPECT_FLOAT_EQ(drawn.x, 0);
    }
    ball->transform.SetPosition({5, 5, 0});
    // The false result tells the caller to use the transform; blending would draw the ball on a
    // way it never travelled.
    EXPECT_FALSE(body->InterpolatedPose(0.5f, drawn, rotation)) << "a moved transform is drawn as it is";
}

}  // namespace
}  // namespace ulvo
