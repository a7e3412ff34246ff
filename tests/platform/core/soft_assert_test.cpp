// Broken preconditions: debug builds stop at the assertion; release builds log and fail soft.
#include "platform/core/soft_assert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "util/chronos.h"

namespace ulvo {
namespace {

// Checks what happens when objects are created, cloned or timed with no active scene. Prototype
// borrows a short-lived scene to build an object, detaches a clone that outlives that scene, and
// leaves no scene active, which is the state both tests need. With NDEBUG defined the calls must
// log and do nothing; otherwise each must stop at its assertion.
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
    // Stays false only if neither wait runs its callback, not even straight away.
    bool ran = false;
    Chronos::WaitOnSecond([&] { ran = true; }, 0.1f);
    Chronos::WaitOnRealtimeSecond([&] { ran = true; }, 0.1f);
    PlatformLog::SetSink(previous);
    EXPECT_FALSE(ran);
    // One line for each of the four calls: the creation, the clone and the two waits.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("no active scene to create an object in"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no active scene to clone into"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("needs an active scene"), std::string::npos) << lines[2];
}

#else

TEST(SoftAssertDeathTest, WithoutAnActiveSceneDebugBuildsStopAtTheAssertion) {
    const std::unique_ptr<GameObject> prototype = Prototype();
    // EXPECT_DEATH runs its statement in a child process, so the test itself survives each failed
    // assertion and can go on to the next.
    EXPECT_DEATH(GameObject::Create("orphan"), "no active scene to create an object in");
    EXPECT_DEATH(prototype->CloneUnder(nullptr), "no active scene to clone into");
    EXPECT_DEATH(Chronos::WaitOnSecond([] {}, 0.1f), "needs an active scene");
}

#endif

}  // namespace
}  // namespace ulvo
