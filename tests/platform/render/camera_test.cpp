// Screen/world conversions of the orthographic camera, picking the main camera, sprite order.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_renderer.h"

namespace ulvo {
namespace {

// Checks pixel and world conversions, the pointer ray, the choice of main camera and the sprite
// order, with one camera at (1, 2, -10) on a 540x960 screen. SetUp activates the scene before it
// creates the camera object and runs one frame before the test body starts. Expected values are
// worked out from that position, so moving the camera or resizing the screen changes nearly all of
// them.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        Screen::SetSize(540, 960);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform.SetPosition({1, 2, -10});
        camera = go->AddComponent<Camera>();
        loop.RunFrame(1 / 60.0);
    }
    void TearDown() override { Scene::SetActive(nullptr); }

    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // Where the ray through a screen point meets the plane z = 0 (the origin when it does not).
    Vec3 PointerOnGround(Vec2 screen) const {
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        float enter = 0;
        // Raycast hands back the hit distance through enter, which GetPoint turns into a world
        // point.
        return Plane({0, 0, 1}, {0, 0, 0}).Raycast(ray, enter) ? ray.GetPoint(enter) : Vec3{};
    }

    Scene scene;
    FrameLoop loop{scene};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    // Size 5 shows 10 units over 960 pixels: 96 pixels per unit.
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 10.0f / 960);
    // The screen centre maps to the camera's x and y, and z counts from the camera: -10 + 10 = 0.
    ExpectNear(camera->ScreenToWorldPoint({270, 480, 10}), {1, 2, 0});
    // From the centre to the corner is 270 / 96 = 2.8125 units across and 480 / 96 = 5 units down.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {1 - 2.8125f, 2 - 5, -10});
    ExpectNear(camera->WorldToScreenPoint({2, 3, 0}), {270 + 96, 480 + 96, 10});
    // The last point lies off the screen, so the round trip also fails if either conversion
    // clamps.
    for (Vec3 s : {Vec3{10, 20, 3}, Vec3{539, 959, 0}, Vec3{-50, 1000, 7}})
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s);
}

TEST_F(CameraTest, PointerRayMeetsTheGroundPlane) {
    // 48 pixels right is half a unit and 96 pixels down is one unit, which leads from (1, 2) to
    // (1.5, 1).
    ExpectNear(PointerOnGround({270 + 48, 480 - 96}), {1.5f, 1, 0});
    // A camera looking along the plane never meets it: the origin.
    camera->forward = {1, 0, 0};
    ExpectNear(PointerOnGround({100, 100}), {0, 0, 0});
    // Looking away from the plane does not meet it either.
    camera->forward = {0, 0, -1};
    ExpectNear(PointerOnGround({100, 100}), {0, 0, 0});
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndFollowsDestruction) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    // Puts the untagged camera first in the scene, so picking by order alone would choose the
    // wrong one.
    other->SetAsFirstSibling();
    EXPECT_EQ(Camera::main(), camera);
    Destroy(camera->gameObject());
    loop.RunFrame(1 / 60.0);
    // With the tagged camera gone, an untagged one is accepted.
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST_F(CameraTest, SpritesDrawFarFirstThenInSceneOrder) {
    auto sprite = [&](const char* name, float z, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform.SetPosition({0, 0, z});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = "Art/Any";
        s->sortingOrder = order;
        return s;
    };
    SpriteRenderer* near1 = sprite("Near1", 0);
    SpriteRenderer* far = sprite("Far", 5);
    SpriteRenderer* near2 = sprite("Near2", 0);
    SpriteRenderer* overlay = sprite("Overlay", 9, 1);
    SpriteRenderer* hidden = sprite("Hidden", 1);
    hidden->gameObject()->SetActive(false);
    WorldRenderer world;
    // Far at z 5 precedes the two at z 0, which keep their creation order. Overlay is farthest at
    // z 9, yet its sorting order of 1 outranks depth and puts it last. The inactive sprite is left
    // out.
    EXPECT_EQ(world.DrawOrder(scene, *camera), (std::vector<SpriteRenderer*>{far, near1, near2, overlay}));
}

}  // namespace
}  // namespace ulvo
