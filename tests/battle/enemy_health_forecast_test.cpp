// EnemyHealthForecast: huge hit points worked out off the frame, small ones at once, and a far
// stage's monster that comes a few frames late with exactly its hit points.
#include "battle/enemy_health_forecast.h"

#include <gtest/gtest.h>

#include "numbers/game_formulas.h"
#include "support/game_harness.h"

namespace ulvo {
namespace {

constexpr int32_t kFar = 200000;  // 38,000-digit hit points

TEST(EnemyHealthForecastTest, SmallLevelsAndRunsWithoutAWorkerComputeAtOnce) {
    EnemyHealthForecast forecast;
    EXPECT_EQ(forecast.Take(kFar, false), GameFormulas::GetEnemyHealth(kFar, false));
    OffFrameWorker worker(true);
    OffFrameWorker::Install(&worker);
    EXPECT_EQ(forecast.Take(EnemyHealthForecast::LARGE_LEVEL, true),
              GameFormulas::GetEnemyHealth(EnemyHealthForecast::LARGE_LEVEL, true));
    OffFrameWorker::Install(nullptr);
}

TEST(EnemyHealthForecastTest, LargeLevelsAreKnownWhenTheWorkerHandsThemBack) {
    OffFrameWorker worker(true);
    OffFrameWorker::Install(&worker);
    EnemyHealthForecast forecast;
    forecast.AskAhead(kFar);
    EXPECT_FALSE(forecast.Take(kFar, true));
    EXPECT_FALSE(forecast.Take(kFar, false));  // asked for too: the same job
    for (uint64_t i = 0; i < OffFrameWorker::HAND_BACK_FRAMES; ++i) worker.EndOfFrame();
    EXPECT_EQ(forecast.Take(kFar, false), GameFormulas::GetEnemyHealth(kFar, false));
    EXPECT_EQ(forecast.Take(kFar, true), GameFormulas::GetEnemyHealth(kFar, true));
    EXPECT_EQ(forecast.Take(kFar + 1, false), GameFormulas::GetEnemyHealth(kFar + 1, false));
    // A level the formulas refuse is refused where it is taken, as when it was computed there.
    const int32_t refused = FORMULA_LEVELS.highest + 1;
    EXPECT_FALSE(forecast.Take(refused, false));
    for (uint64_t i = 0; i < OffFrameWorker::HAND_BACK_FRAMES; ++i) worker.EndOfFrame();
    EXPECT_THROW(forecast.Take(refused, false), LevelOutOfRangeError);
    OffFrameWorker::Install(nullptr);
}

TEST(EnemyHealthForecastTest, AFarStagesMonsterComesLateWithItsHitPointsAndTheNextOneOnTime) {
    testing::GameHarness game("far-stage");
    OffFrameWorker worker(true);
    OffFrameWorker::Install(&worker);
    game.loop.AddSystem(&worker);
    ASSERT_TRUE(game.StartGame());
    game.Game().JumpToStage(kFar);
    game.Frame();
    EXPECT_FALSE(game.Current());  // its hit points are being worked out
    ASSERT_TRUE(game.Until([&] { return game.Current() != nullptr; }, 2.0));
    EXPECT_EQ(game.Current()->maxHealth, GameFormulas::GetEnemyHealth(kFar, false));
    // The next monster's hit points were asked for when this one came: it comes after the usual
    // second, with no wait of its own.
    game.Game().DamageEnemy(game.Current()->health);
    game.Seconds(1.0 + 2 * testing::GameHarness::kFrame);
    ASSERT_TRUE(game.Current());
    EXPECT_EQ(game.Current()->health, GameFormulas::GetEnemyHealth(kFar, false));
    game.loop.RemoveSystem(&worker);
    OffFrameWorker::Install(nullptr);
}

}  // namespace
}  // namespace ulvo
