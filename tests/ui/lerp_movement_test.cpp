// The decoration mover: a ping-pong journey out and back, legs that end at their end point, the
// duration rules, and the empty curve that never moves.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "ui/lerp_movement.h"

namespace ulvo {
namespace {

class LerpMovementTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(&scene); }
    void TearDown() override { Scene::SetActive(nullptr); }
    // Makes a mover that travels from x 0 to x 10 in one second. The fields are filled in after
    // AddComponent and before any frame runs, so a test can still change them before its first
    // call of Seconds.
    LerpMovement* Mover(bool pingPong, bool looping, AnimationCurve curve) {
        GameObject* go = GameObject::Create("deco");
        auto* m = go->AddComponent<LerpMovement>();
        m->startPosition = {0, 0, 0};
        m->endPosition = {10, 0, 0};
        m->duration = 1;
        m->pingPong = pingPong;
        m->looping = looping;
        m->easeCurve = std::move(curve);
        return m;
    }
    void Seconds(float s) {
        // The cast drops a part of a frame: 0.5 s gives 30 steps and 0.25 s gives 15.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) loop.RunFrame(1 / 60.0);
    }
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(LerpMovementTest, PingPongWithoutLoopGoesOutAndBackThenStops) {
    LerpMovement* m = Mover(true, false, AnimationCurve::Linear());
    Seconds(0.5f);
    // One frame covers 10/60, about 0.17, so the margin of 0.3 forgives a start that is one frame
    // late but not two.
    EXPECT_NEAR(m->transform().position().x, 5, 0.3);
    // This makes 1.5 s in all: the way out took the first second, so the mover is halfway through
    // its return. The next second carries it past the end at 2 s.
    Seconds(1.0f);
    EXPECT_TRUE(m->onPingPong) << "on the way back";
    Seconds(1.0f);
    EXPECT_TRUE(m->pingPongDone);
    EXPECT_EQ(m->transform().position().x, 0) << "back at the start point";
    Seconds(1.0f);
    EXPECT_EQ(m->transform().position().x, 0) << "stays where it is";
}

TEST_F(LerpMovementTest, AShortLegRestsExactlyAtItsEndPoint) {
    // 0.25 s at 60 frames a second: the last frame inside the leg samples 14/15 of the way.
    LerpMovement* m = Mover(false, false, AnimationCurve::Linear());
    m->duration = 0.25f;
    Seconds(1.0f);
    // The comparison is exact on purpose: a mover that stopped at its last sample would rest near
    // x 9.33.
    EXPECT_EQ(m->transform().position(), (Vec3{10, 0, 0}));
}

TEST_F(LerpMovementTest, StartingAppliesTheDurationRules) {
    struct Case {
        float min, max, wantMin, wantMax;
    };
    // A zero or negative bound is raised to 0.001, and a minimum above the maximum comes down to
    // it, so 5..2 becomes 2..2. The range 1..3 is already in order and stays.
    for (const Case& c : {Case{0, 0, 0.001f, 0.001f}, Case{5, 2, 2, 2}, Case{-1, 4, 0.001f, 4}, Case{1, 3, 1, 3}}) {
        LerpMovement* m = Mover(false, true, AnimationCurve::Linear());
        m->chooseBetween2Constant = true;
        m->minDuration = c.min;
        m->maxDuration = c.max;
        Seconds(0.05f);
        EXPECT_FLOAT_EQ(m->minDuration, c.wantMin) << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(m->maxDuration, c.wantMax) << c.min << ".." << c.max;
        // The duration in use is drawn from the corrected range, so the test can only check its
        // bounds, not one value.
        EXPECT_GE(m->realDuration, c.wantMin);
        EXPECT_LE(m->realDuration, c.wantMax);
    }
}

TEST_F(LerpMovementTest, EmptyCurveNeverMoves) {
    // Looping is on and 2.5 s outlast two legs, so a jump to the end point at the close of a leg
    // would have had time to happen.
    LerpMovement* m = Mover(false, true, AnimationCurve());
    Seconds(2.5f);
    EXPECT_EQ(m->transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace ulvo
