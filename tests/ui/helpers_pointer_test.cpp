// The helpers that meet the camera, the UI and physics: pointer to world, the burst force, labels.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "ui/helpers.h"
#include "ui/transform_extensions.h"

namespace ulvo {
namespace {

// Sets up a bare scene with physics so that the helpers meet a real camera, body and label. The
// tests create what they need with MakeCamera or PushAt, call one helper and read the effect
// straight from the objects.
class HelpersPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        loop.AddSystem(&physics);
    }
    void TearDown() override {
        // Counting down keeps the remaining indexes valid whether or not a child leaves the list
        // at once.
        for (size_t i = scene.Root()->childCount(); i > 0; --i) Destroy(scene.Root()->GetChild(i - 1));
        // Ending the frame completes the destruction while the scene is still active and the
        // physics world still exists.
        scene.EndOfFrame(0);
        Scene::SetActive(nullptr);
    }
    Camera* MakeCamera(Vec3 forward) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag marks this as the main camera, which the pointer helper has to find by itself
        // since it is not passed one.
        go->tag = "MainCamera";
        go->transform.SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->forward = forward;
        return camera;
    }
    // The force the helper applies to a body at distance from the burst, read back as velocity.
    float PushAt(float distance) {
        GameObject* go = GameObject::Create("Coin");
        go->transform.SetPosition({distance, 0, 0});
        auto* body = go->AddComponent<Rigidbody2D>();
        // Without gravity and with a mass of 1, an impulse equals the change in velocity, so the
        // speed read back is the force itself.
        body->SetGravityScale(0);
        body->SetMass(1);
        Helpers::AddExplosionForce(body, 100, {0, 0}, 5, 0, ForceMode2D::Impulse);
        return body->velocity().Length();
    }
    Scene scene;
    FrameLoop loop{scene};
    PhysicsWorld2D physics;
};

TEST_F(HelpersPointerTest, PointerMeetsTheGroundPlaneOrGivesTheOriginWhenLookingAlongIt) {
    Camera* camera = MakeCamera({0, 0, 1});
    // From z = -10 looking along +z, the ray through the middle pixel meets the plane z = 0 at the
    // origin, within rounding.
    Input::FeedPointerMove({270, 480});  // the middle of a 540x960 viewport
    const Vec3 centre = Helpers::GetMousePositionInWorld();
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    // A parallel ray has no meeting point, so the helper must return the exact origin instead of
    // dividing by zero.
    camera->forward = {1, 0, 0};  // parallel to the plane z = 0
    EXPECT_EQ(Helpers::GetMousePositionInWorld(), (Vec3{0, 0, 0}));
}

TEST_F(HelpersPointerTest, ExplosionForceFadesToNothingAtDistanceOne) {
    // The force falls off linearly: at distance 0.25 it is 100 * (1 - 0.25) = 75. At distance 2 it
    // is exactly zero, not negative, although the call passes 5 as well.
    EXPECT_NEAR(PushAt(0.25f), 75, 1e-3);
    EXPECT_EQ(PushAt(2), 0);
}

TEST_F(HelpersPointerTest, ChangeTextSetsTheTextColourAndVisibility) {
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    // The text is set even when the label is being hidden. The overload with a colour then has to
    // switch the same object back on.
    TransformExtensions::ChangeText(label, "hidden", false);
    EXPECT_EQ(label->text, "hidden");
    EXPECT_FALSE(label->gameObject()->activeSelf());
    TransformExtensions::ChangeText(label, "shown", Color{1, 0, 0, 1}, true);
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(label->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ulvo
