// Broken preconditions: debug builds stop at the assertion; release builds log and fail soft.
#include "platform/core/soft_assert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"

namespace ulvo {
namespace {

// Checks what creating or cloning an object does while no scene is active, with one test or the
// other compiled in depending on NDEBUG. Both need a prototype made beforehand, so a scene is
// active just long enough to create an object and clone it detached; the clone then outlives that
// local scene.
std::unique_ptr<GameObject> Prototype() {
    Scene scene;
    Scene::SetActive(&scene);
    std::unique_ptr<GameObject> prototype = GameObject::Create("proto")->CloneDetached();
    Scene::SetActive(nullptr);
    return prototype;
}

#ifdef NDEBUG

TEST(SoftAssertTest, WithoutAnActiveSceneNothingIsCreatedAndEachFaultIsLogged) {
    std::vector<std::string> lines;
    const PlatformLog::Sink previous =
        PlatformLog::SetSink([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    const std::unique_ptr<GameObject> prototype = Prototype();
    EXPECT_EQ(GameObject::Create("orphan"), nullptr);
    EXPECT_EQ(prototype->CloneUnder(nullptr), nullptr);
    // The sink writes into the local lines by reference, so the previous one goes back before the
    // checks, where a failed ASSERT_EQ would return early.
    PlatformLog::SetSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no active scene to create an object in"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no active scene to clone into"), std::string::npos) << lines[1];
}

#else

TEST(SoftAssertDeathTest, WithoutAnActiveSceneDebugBuildsStopAtTheAssertion) {
    const std::unique_ptr<GameObject> prototype = Prototype();
    EXPECT_DEATH(GameObject::Create("orphan"), "no active scene to create an object in");
    EXPECT_DEATH(prototype->CloneUnder(nullptr), "no active scene to clone into");
}

#endif

}  // namespace
}  // namespace ulvo
