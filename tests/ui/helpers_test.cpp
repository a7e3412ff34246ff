// The forwards to the wait cache and the one-coordinate setters.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "ui/helpers.h"
#include "ui/transform_extensions.h"

namespace ulvo {
namespace {

TEST(HelpersTest, WaitsAreTheSharedOnesOfTheWaitCache) {
    // Comparing addresses rather than values shows that the helper hands out the cache's own
    // object, since an equal copy would fail.
    EXPECT_EQ(&Helpers::WaitForSeconds(0.5f), &WaitCache::Seconds(0.5f));
    EXPECT_EQ(&Helpers::WaitForFixedUpdate(), &WaitCache::FixedUpdate());
}

TEST(HelpersTest, SettersReplaceOneWorldCoordinate) {
    Scene scene;
    Scene::SetActive(&scene);
    GameObject* parent = GameObject::Create("p");
    parent->transform.SetLocalPosition({10, 10, 10});
    GameObject* child = GameObject::Create("c", parent);
    child->transform.SetLocalPosition({1, 2, 3});
    // The child starts at world {11, 12, 13}; setting world y to 1 leaves x and z alone, although
    // the parent stands at y 10.
    TransformExtensions::SetY(child->transform, 1);
    EXPECT_EQ(child->transform.position(), (Vec3{11, 1, 13}));
    // The reset is in world space: zeroing the local position instead would leave the child on its
    // parent at {10, 10, 10}.
    TransformExtensions::ResetPosition(child->transform);
    EXPECT_EQ(child->transform.position(), (Vec3{0, 0, 0}));
    Scene::SetActive(nullptr);
}

}  // namespace
}  // namespace ulvo
