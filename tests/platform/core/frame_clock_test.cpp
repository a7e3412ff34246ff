// The frame clock: fixed steps per frame, the one cap after a stall, and the fraction left over.
#include "platform/core/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace ulvo {
namespace {

constexpr double kStep = 0.02;

TEST(FrameClockTest, SixtyHertzRunsFiveStepsInSixFramesAndTheFractionCarriesTheRest) {
    FrameClock clock(kStep);
    std::string pattern;
    for (int i = 0; i < 12; ++i) {
        const FrameClock::Tick tick = clock.Advance(1 / 60.0, 1);
        pattern += std::to_string(tick.fixedSteps);
        EXPECT_GE(tick.interpolation, 0.0f);
        EXPECT_LT(tick.interpolation, 1.0f);
    }
    EXPECT_EQ(pattern, "011111011111");
    // After 12 frames (0.2 s) exactly 10 steps ran and nothing is left over.
    EXPECT_NEAR(clock.Advance(0, 1).interpolation, 0, 1e-5);
}

TEST(FrameClockTest, AStallIsCappedForGameTimeAndFixedStepsAlike) {
    FrameClock clock(kStep);
    const FrameClock::Tick stall = clock.Advance(3.0, 1);
    EXPECT_FLOAT_EQ(stall.frameTime, FrameClock::kMaxFrameTime);
    EXPECT_FLOAT_EQ(stall.deltaTime, FrameClock::kMaxFrameTime);
    // 0.25 s = 12 steps and half a step: fixed time trails game time by less than one step.
    EXPECT_EQ(stall.fixedSteps, 12);
    EXPECT_NEAR(stall.interpolation, 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(stall.realSeconds, 3.0);
    // The rest of the stall is dropped: the next ordinary frame is ordinary.
    const FrameClock::Tick next = clock.Advance(0.01, 1);
    EXPECT_EQ(next.fixedSteps, 1);
    EXPECT_NEAR(next.interpolation, 0.0, 1e-4);
}

TEST(FrameClockTest, TheCapHoldsForGameTimeWhenTheTimeScaleSpeedsItUp) {
    FrameClock clock(kStep);
    const FrameClock::Tick tick = clock.Advance(0.2, 4);
    EXPECT_FLOAT_EQ(tick.deltaTime, FrameClock::kMaxFrameTime);
    EXPECT_EQ(tick.fixedSteps, 12);
}

TEST(FrameClockTest, NegativeOrNonFiniteFramesCountAsNoTime) {
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        FrameClock clock(kStep);
        const FrameClock::Tick tick = clock.Advance(bad, 1);
        EXPECT_EQ(tick.realSeconds, 0) << bad;
        EXPECT_EQ(tick.deltaTime, 0) << bad;
        EXPECT_EQ(tick.fixedSteps, 0) << bad;
    }
}

class Counter : public Component {
    ULVO_COMPONENT(Counter)
public:
    int fixedUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
};
ULVO_REGISTER_COMPONENT(Counter)

TEST(FrameClockTest, AfterAHitchTheLoopsGameTimeAndFixedTimeAgree) {
    Scene scene;
    Scene::SetActive(&scene);
    FrameLoop loop(scene);
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    loop.RunFrame(1 / 60.0);
    loop.RunFrame(2.0);  // a hitch
    for (int i = 0; i < 30; ++i) loop.RunFrame(1 / 60.0);
    const double fixedTime = counter->fixedUpdates * Time::kFixedDeltaTime;
    EXPECT_NEAR(Time::time(), 0.25 + 31 / 60.0, 1e-4);
    EXPECT_LT(Time::time() - fixedTime, Time::kFixedDeltaTime);
    EXPECT_GE(Time::time() - fixedTime, -1e-6);
    EXPECT_NEAR(Time::fixedStepFraction(), (Time::time() - fixedTime) / Time::kFixedDeltaTime, 1e-3);
    Scene::SetActive(nullptr);
}

}  // namespace
}  // namespace ulvo
