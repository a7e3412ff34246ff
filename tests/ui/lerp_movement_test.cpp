// The decoration mover: a ping-pong journey out and back, and the empty curve that never moves.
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
        for (int i = 0; i < static_cast<int>(s * 60); ++i) loop.RunFrame(1 / 60.0);
    }
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(LerpMovementTest, PingPongWithoutLoopGoesOutAndBackThenStops) {
    LerpMovement* m = Mover(true, false, AnimationCurve::Linear());
    Seconds(0.5f);
    EXPECT_NEAR(m->transform().position().x, 5, 0.3);
    Seconds(1.0f);
    EXPECT_TRUE(m->onPingPong) << "on the way back";
    Seconds(1.0f);
    EXPECT_TRUE(m->pingPongDone);
    const float resting = m->transform().position().x;
    EXPECT_NEAR(resting, 0, 0.3);
    Seconds(1.0f);
    EXPECT_EQ(m->transform().position().x, resting) << "stays where it is";
}

TEST_F(LerpMovementTest, EmptyCurveNeverMoves) {
    LerpMovement* m = Mover(false, true, AnimationCurve());
    Seconds(2.5f);
    EXPECT_EQ(m->transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace ulvo
