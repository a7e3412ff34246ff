// The game scene as a GoogleTest fixture: a harness per test, named after the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/game_harness.h"

namespace ulvo::testing {

// Gives each test its own harness, built in SetUp and destroyed in TearDown, and forwards short
// helpers to it. SetUp does not start the game: a test calls StartGame first, then moves time on
// with Frame, Seconds or Until.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = GameHarness::kFrame;

    void SetUp() override {
        harness = std::make_unique<GameHarness>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { harness.reset(); }

    // A failed ASSERT returns from this helper only, so the calling test carries on after it.
    void StartGame() { ASSERT_TRUE(harness->StartGame()) << "start-up did not finish\n" << harness->Log(); }
    void Frame() { harness->Frame(); }
    void Seconds(double s) { harness->Seconds(s); }
    bool Until(const std::function<bool()>& done, double maxSeconds) { return harness->Until(done, maxSeconds); }
    GameManager& Game() { return harness->Game(); }
    ResourceManager& Registry() { return harness->Registry(); }
    Enemy* Current() { return harness->Current(); }
    std::string Log() const { return harness->Log(); }
    Scene& scene() { return harness->scene; }
    FrameLoop& loop() { return harness->loop; }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace ulvo::testing
