// Tweens: landing on the end value, callbacks, killing, destroyed targets, snapping, shakes, loops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"

namespace ulvo {
namespace {

// Fixed step for the hand-driven loop, so results do not depend on how fast the test machine runs.
constexpr double kFrame = 1 / 60.0;

// Runs tweens against a real scene and frame loop. The scene, the tween manager and the random
// state are global, so the fixture sets them before a test body and takes the two pointers back
// afterwards.
class TweenTest : public ::testing::Test {
protected:
    // The manager needs both steps: Install lets the static Tween helpers find it, and AddSystem
    // makes RunFrame advance it. The fixed seed makes the shakes repeat from run to run.
    void SetUp() override {
        Scene::SetActive(&scene);
        TweenManager::Install(&tweens);
        loop.AddSystem(&tweens);
        Random::InitState(7);
    }
    // Runs before the members are destroyed, so neither global pointer is left aimed at a dead
    // object.
    void TearDown() override {
        TweenManager::Install(nullptr);
        Scene::SetActive(nullptr);
    }
    // Steps whole frames, rounding a partial one up. The 1e-9 slack absorbs the rounding of the
    // summed steps: Run(0.5) is 30 frames, where a sum just below 0.5 would otherwise add a 31st.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) loop.RunFrame(kFrame);
    }

    // The order matters: the loop holds on to the scene it is given, so the scene is built first
    // and destroyed last.
    Scene scene;
    FrameLoop loop{scene};
    TweenManager tweens;
};

// The end values have no exact binary form and the child's parent is offset, so start + (end -
// start) or a trip through world space could leave a tiny error. The exact comparisons below would
// catch it.
TEST_F(TweenTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
    GameObject* go = GameObject::Create("go");
    GameObject* parent = GameObject::Create("parent");
    parent->transform.SetLocalPosition({0.3f, -1.7f, 0});
    GameObject* child = GameObject::Create("child", parent);
    const Vec3 end{0.1f, 0.3f, 11.7f};
    int completions = 0;
    Tween::Move(go, end, 1.0f).OnComplete([&] { ++completions; });
    Tween::MoveLocal(child, end, 1.0f).OnComplete([&] { ++completions; });

    // At half time one frame moves z by about 0.195 (slope 1 × 11.7 / 60), so the 0.2 tolerance
    // below lets the tween be one frame early or late.
    Run(0.5);
    // The default ease-out has covered three quarters of the way at half time.
    EXPECT_NEAR(go->transform.position().z, 11.7f * 0.75f, 0.2f);
    EXPECT_EQ(completions, 0);
    Run(0.6);
    EXPECT_EQ(go->transform.position(), end) << "no rounding error left at the end";
    EXPECT_EQ(child->transform.localPosition(), end);
    EXPECT_EQ(completions, 2);
    Run(0.5);
    EXPECT_EQ(completions, 2) << "each callback runs once";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Two tweens belong to go, one through the object itself and one through its sprite component. A
// third on another object shows that the kill stays within its target.
TEST_F(TweenTest, KillStopsWithoutCallbackUnlessAskedToComplete) {
    GameObject* go = GameObject::Create("go");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    int completions = 0;
    Tween::Scale(go, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    UiTweens::Fade(sprite, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    GameObject* other = GameObject::Create("other");
    Tween::MoveX(other, 5, 1.0f);
    Run(0.25);
    // Taken a quarter of the way through, so a later match proves that the kill froze the scale
    // there rather than finishing or resetting it.
    const Vec3 scaleAtKill = go->transform.localScale();

    EXPECT_EQ(Tween::Kill(go), 2) << "killing an object also kills its components' tweens";
    Run(1.0);
    EXPECT_EQ(go->transform.localScale(), scaleAtKill);
    EXPECT_GT(sprite->color.a, 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->transform.position().x, 5) << "other objects' tweens go on";

    TweenRef ref = Tween::Move(go, {1, 2, 3}, 1.0f).OnComplete([&] { ++completions; });
    Run(0.1);
    // No frame runs between this call and the checks, so the end value and the callback must both
    // come from within Kill itself.
    EXPECT_EQ(Tween::Kill(go, /*complete=*/true), 1);
    EXPECT_EQ(go->transform.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ref.IsActive());
    // The whole chain must be harmless on an ended tween. If it still took the new callback,
    // Complete() would raise the count to 2.
    ref.SetEase(Ease::Linear).OnComplete([&] { ++completions; }).Complete();
    EXPECT_EQ(completions, 1) << "an ended tween's reference does nothing";
}

// Setters usually write into their target, so a call after its destruction would touch freed
// memory. Here the setter writes to a local counter instead, which makes a late call visible
// without a crash.
TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
    GameObject* go = GameObject::Create("go");
    int writes = 0;
    int completions = 0;
    // The object is passed purely to tie the tween to its lifetime; neither lambda uses it.
    Tween::To<float>(
        go, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    Run(0.2);
    ASSERT_GT(writes, 0);
    const int writesBefore = writes;
    Destroy(go);
    // Goes past the full second the tween would have needed, so a completion that was merely late
    // would show up too.
    Run(1.5);
    EXPECT_EQ(writes, writesBefore) << "the setter is not called once its target is gone";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// 40 frames last about 0.67 s, longer than the 0.5 s tween, so the list holds the moving values
// and the final one. By the third frame the default ease has covered about 0.19 of 37.5, roughly 7
// units, which is why sizes[2] is already above 0. The end of 37.5 rounds to 38.
TEST_F(TweenTest, SnappingWritesWholeUnitsOnly) {
    GameObject* go = GameObject::Create("go");
    auto* rect = go->AddComponent<RectTransform>();
    rect->sizeDelta = {10, 0};
    std::vector<Vec2> sizes;
    UiTweens::Size(rect, {10, 37.5f}, 0.5f).SetSnapping();
    for (int i = 0; i < 40; ++i) {
        loop.RunFrame(kFrame);
        sizes.push_back(rect->sizeDelta);
    }
    for (Vec2 s : sizes) EXPECT_EQ(s.y, std::round(s.y)) << s.y;
    EXPECT_EQ(rect->sizeDelta, (Vec2{10, 38})) << "the end is snapped too";
    EXPECT_GT(sizes.size(), 2u);
    EXPECT_GT(sizes[2].y, 0) << "it moved in between";
}

TEST_F(TweenTest, ShakesReturnExactlyToTheirStart) {
    GameObject* label = GameObject::Create("label");
    label->transform.SetLocalPosition({4, 5, 6});
    float largest = 0;
    bool done = false;
    Tween::ShakePosition(label, 0.5f, 2.0f, 10, 90, true).OnComplete([&] { done = true; });
    // The time limit keeps a missing callback from hanging the test; the check on done then
    // reports it.
    while (!done && Time::time() < 2) {
        loop.RunFrame(kFrame);
        const Vec3 p = label->transform.localPosition();
        largest = std::max(largest, (p - Vec3{4, 5, 6}).Length());
        EXPECT_EQ(p.z, 6) << "depth is left alone";
    }
    EXPECT_TRUE(done);
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 2.0f + 1e-4f);
    EXPECT_EQ(label->transform.localPosition(), (Vec3{4, 5, 6}));

    // The gold label's jolt: scale reset to 1, any running tween killed, a short scale shake.
    for (int jolt = 0; jolt < 3; ++jolt) {
        // A killed shake leaves the scale wherever it was. Without this reset the next shake would
        // take that leftover as its start and return to it, and the label would drift away from 1
        // jolt by jolt.
        label->transform.SetLocalScale({1, 1, 1});
        Tween::Kill(label);
        Tween::ShakeScale(label, 0.25f, 1, 10, 90, true);
        Run(0.1);
    }
    // The last shake is 0.1 s into its 0.25 s here, so the scale is still off; the next 0.3 s lets
    // it finish.
    EXPECT_NE(label->transform.localScale(), (Vec3{1, 1, 1}));
    Run(0.3);
    EXPECT_EQ(label->transform.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayLoopsAndUnscaledTime) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float expectedEnd;
    };
    const Case cases[] = {
        {"restart x3 ends on the end", 3, LoopType::Restart, 10},
        {"yoyo x2 ends back at the start", 2, LoopType::Yoyo, 0},
        {"yoyo x3 ends on the end", 3, LoopType::Yoyo, 10},
    };
    for (const Case& c : cases) {
        float value = 0;
        int completions = 0;
        // With no target, nothing but completion ends this tween. The lambdas hold references to
        // locals of this loop pass, so it must be over before the pass ends.
        Tween::To<float>(
            nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.2f)
            .SetLoops(c.loops, c.type)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completions; });
        // Stops 0.05 s short of the total, then goes 0.05 s past it: for three loops, 0.55 s and
        // then 0.65 s around an end at 0.6 s. This shows that the callback waits for the last loop
        // rather than the first.
        Run(0.2 * c.loops - 0.05);
        EXPECT_EQ(completions, 0) << c.name;
        Run(0.1);
        EXPECT_EQ(value, c.expectedEnd) << c.name;
        EXPECT_EQ(completions, 1) << c.name;
    }

    // A delayed tween reads its start when the delay is over.
    float delayed = 0;
    Tween::To<float>(
        nullptr, [&] { return delayed; }, [&](float v) { delayed = v; }, 10.0f, 0.5f)
        .SetDelay(0.3f);
    Run(0.2);
    EXPECT_EQ(delayed, 0);
    // Changed 0.2 s into the 0.3 s delay. At 0.4 s the tween is a fifth of the way through, where
    // the default ease gives 0.36: from 8 that is about 8.7, but from the old start of 0 it would
    // be 3.6 and fail the check.
    delayed = 8;
    Run(0.2);
    EXPECT_GE(delayed, 8) << "it starts from the value at the end of the delay";
    EXPECT_LT(delayed, 10);

    // With the game paused, only the unscaled tween moves.
    Time::SetTimeScale(0);
    float scaled = 0;
    float unscaled = 0;
    Tween::To<float>(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tween::To<float>(
        nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
        .SetUnscaled();
    Run(0.6);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    // The time scale is global, so leaving it at 0 would freeze tweens in later tests.
    Time::SetTimeScale(1);
}

// The callback runs inside RunFrame, so its Kill and its new tween change the manager's tweens
// while a frame is being processed. The second move starts at about 0.2 s and ends at about 0.4 s,
// between the two checks.
TEST_F(TweenTest, CallbacksMayChainTweensAndKillTheirOwnTarget) {
    GameObject* coin = GameObject::Create("coin");
    std::vector<int> steps;
    Tween::MoveY(coin, 2, 0.2f).OnComplete([&] {
        steps.push_back(1);
        Tween::Kill(coin);  // the finishing tween is already over; nothing else runs
        Tween::MoveY(coin, 0, 0.2f).OnComplete([&] { steps.push_back(2); });
    });
    Run(0.25);
    EXPECT_EQ(steps, (std::vector<int>{1}));
    // The follow-up was started after the Kill in the same callback, so it must survive it.
    EXPECT_TRUE(Tween::IsTweening(coin));
    Run(0.25);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(coin->transform.position().y, 0);
}

// Uses no fixture, so the test controls when a manager exists. The manager is uninstalled before
// it goes out of scope, while the reference lives on.
TEST(TweenWithoutManager, HelpersDoNothingAndReferencesOutliveTheirManager) {
    TweenRef ref;
    {
        TweenManager local;
        TweenManager::Install(&local);
        float v = 0;
        ref = Tween::To<float>(
            nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(ref.IsActive());
        TweenManager::Install(nullptr);
    }
    // The manager and the captured v are both gone by now, so the reference must find out that its
    // tween has ended without reaching into either.
    EXPECT_FALSE(ref.IsActive());
    ref.SetDelay(1).Kill();
    float untouched = 0;
    // With no manager installed the helper returns an empty reference, which converts to false.
    EXPECT_FALSE(Tween::To<float>(
        nullptr, [] { return 0.0f; }, [&](float x) { untouched = x; }, 1.0f, 1.0f));
}

}  // namespace
}  // namespace ulvo
