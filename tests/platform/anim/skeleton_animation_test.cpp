// Skeletal rigs: one-shot and looping animations, the end event, show and hide.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace ulvo {
namespace {

// Builds a three-level rig in code (Slash1, Body, Arm), gives it two clips parsed from JSON, and
// drives it with fixed 1/60 s frames. The fixture makes its scene active before creating objects,
// and its listener appends the name of each finished animation to ended. The tests alternate Play
// and Run, then compare pose, time and that list, so their expected values follow from the clip
// lengths, 0.5 s for Slash and 0.4 s for Idle.
constexpr double kFrame = 1 / 60.0;

AnimationClipRef Clip(const char* json, const char* name) {
    std::vector<std::string> errors;
    AnimationClipRef clip = AnimationClip::FromJson(nlohmann::json::parse(json), name, errors);
    EXPECT_TRUE(errors.empty());
    return clip;
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        rigObject = GameObject::Create("Slash1");
        // The inner call runs first and puts Body under the rig object, then Arm goes under Body.
        // This nesting has to match the track path Body/Arm, which starts below the rig object.
        arm = GameObject::Create("Arm", GameObject::Create("Body", rigObject));
        trail = arm->AddComponent<SpriteRenderer>();
        rig = rigObject->AddComponent<SkeletonAnimation>();
        rig->animations.push_back(Clip(R"({"length": 0.5, "tracks": [
            {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [0.25, -80], [0.5, -90]]},
            {"path": "Body/Arm", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]})",
                                       "Slash"));
        rig->animations.push_back(Clip(R"({"length": 0.4, "tracks": [
            {"path": "Body", "property": "positionY", "keys": [[0, 0], [0.2, 0.1], [0.4, 0]]}]})",
                                       "Idle"));
        rig->AddCompleteListener([this](const std::string& name) { ended.push_back(name); });
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    void Run(double seconds) {
        // Adding up 1/60 leaves rounding errors, and the small tolerance keeps them from causing
        // an extra frame: 0.25 s gives 15 frames and 0.3 s gives 18.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) loop.RunFrame(kFrame);
    }

    Scene scene;
    FrameLoop loop{scene};
    GameObject* rigObject = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* trail = nullptr;
    SkeletonAnimation* rig = nullptr;
    std::vector<std::string> ended;
};

TEST_F(SkeletonAnimationTest, OneShotEndsOnceOnItsLastPose) {
    EXPECT_FLOAT_EQ(rig->GetDuration("Slash"), 0.5f);
    EXPECT_EQ(rig->GetDuration("Nope"), 0);
    ASSERT_TRUE(rig->Play("Slash", false));
    EXPECT_TRUE(rig->IsPlaying());
    Run(0.25);
    EXPECT_NEAR(arm->transform.localRotation(), -80, 1);
    // At 0.25 s the alpha track is halfway from 1 to 0 over 0.5 s, hence 0.5.
    EXPECT_NEAR(trail->color.a, 0.5f, 0.05f) << "alpha drives the part's sprite";
    EXPECT_TRUE(ended.empty());
    // Brings the total to 0.55 s, just past the 0.5 s clip, so the pose must rest exactly on the
    // last keys.
    Run(0.3);
    EXPECT_EQ(ended, (std::vector<std::string>{"Slash"}));
    EXPECT_FALSE(rig->IsPlaying());
    EXPECT_EQ(arm->transform.localRotation(), -90);
    EXPECT_EQ(trail->color.a, 0);
    Run(1.0);
    EXPECT_EQ(ended.size(), 1u) << "a one-shot reports its end once";
}

TEST_F(SkeletonAnimationTest, LoopReportsEveryLoopAndKeepsPlaying) {
    ASSERT_TRUE(rig->Play("Idle", true));
    Run(1.0);
    // One second holds two full 0.4 s loops with 0.2 s left over, which is also where the key for
    // Body's highest point, 0.1, lies.
    EXPECT_EQ(ended, (std::vector<std::string>{"Idle", "Idle"}));
    EXPECT_TRUE(rig->IsPlaying());
    EXPECT_NEAR(rig->time(), 0.2f, 0.02f);
    EXPECT_NEAR(rigObject->Find("Body")->transform.localPosition().y, 0.1f, 0.01f);
}

TEST_F(SkeletonAnimationTest, EndHandlerChainsTheNextAnimationAndHidingPauses) {
    // The hero's chain: at the end of a slash the next one is queued, then back to the idle loop.
    int queued = 2;
    // The fixture's listener also writes to ended, so leaving it in place would record each end
    // twice.
    rig->ClearCompleteListeners();
    rig->AddCompleteListener([&](const std::string& name) {
        ended.push_back(name);
        if (name != "Slash") return;
        if (queued > 0) {
            --queued;
            // Play is called from inside the end callback, so the rig must accept a restart of the
            // clip whose end it is reporting.
            rig->Play("Slash", false);
        } else {
            rig->Play("Idle", true);
        }
    });
    rig->Play("Slash", false);
    // The first slash and two queued ones take about 1.5 s. The remaining 0.1 s falls inside the
    // first idle loop, so no Idle end is recorded yet.
    Run(1.6);
    EXPECT_EQ(ended, (std::vector<std::string>{"Slash", "Slash", "Slash"}));
    EXPECT_EQ(rig->currentAnimation(), "Idle");
    EXPECT_TRUE(rig->IsPlaying());

    rig->Hide();
    EXPECT_FALSE(rigObject->activeSelf());
    const float pausedAt = rig->time();
    Run(1.0);
    EXPECT_EQ(rig->time(), pausedAt) << "a hidden rig does not advance";
    EXPECT_EQ(ended.size(), 3u);
    rig->Show();
    EXPECT_TRUE(rigObject->activeInHierarchy());
    Run(0.1);
    EXPECT_GT(rig->time(), pausedAt);

    // A failed Play returns false and leaves the current animation in place.
    EXPECT_FALSE(rig->Play("Missing", false));
    EXPECT_EQ(rig->currentAnimation(), "Idle");
}

}  // namespace
}  // namespace ulvo
