// The battle loop played in the real game scene: queued damage, kills, the boss fight and its timer.
#include "game_fixture.h"

#include "battle/coin_cluster.h"
#include "numbers/game_formulas.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

class BattleFlowTest : public testing::GameFixture {
protected:
    // Plays until a fresh monster is on screen and returns it.
    Enemy* NextMonster() {
        Until([&] { return Current() != nullptr && Current()->health.Sign() > 0; }, 5);
        return Current();
    }
};

TEST_F(BattleFlowTest, TenAmountsQueuedInOneFrameLandOneAFrameAndTheRestIsDroppedOnTheKill) {
    StartGame();
    Enemy* monster = Current();
    ASSERT_NE(monster, nullptr);
    monster->health = 25;
    monster->maxHealth = 25;
    const int killsBefore = Game().enemiesKilled;
    for (int i = 0; i < 10; ++i) Game().EnqueueDamage(10);
    Frame();
    EXPECT_EQ(monster->health, BigInteger(15));
    EXPECT_EQ(Game().damageQueue.size(), 9u);
    Frame();
    EXPECT_EQ(monster->health, BigInteger(5));
    Frame();
    EXPECT_EQ(Game().enemiesKilled, killsBefore + 1) << "the third amount kills";
    EXPECT_TRUE(Game().damageQueue.empty()) << "the other seven are dropped";
}

TEST_F(BattleFlowTest, SixthKillSummonsTheBossInAutoButNotInWait) {
    StartGame();
    for (int kill = 0; kill < 6; ++kill) {
        Enemy* monster = NextMonster();
        ASSERT_NE(monster, nullptr) << Log();
        EXPECT_FALSE(monster->isBoss) << "kill " << kill;
        Game().DamageEnemy(monster->health);
    }
    ASSERT_TRUE(Until([&] { return Current() && Current()->isBoss; }, 3));
    EXPECT_EQ(Game().bossSession, BossSession::ON_FIGHT);
    EXPECT_TRUE(Game().bossStart);
    EXPECT_EQ(Current()->maxHealth, GameFormulas::GetEnemyHealth(1, true));

    // Let the timer run out: the stage waits for the boss button and ordinary monsters keep coming.
    ASSERT_TRUE(Until([&] { return Game().bossSession == BossSession::WAIT; }, 31));
    ASSERT_TRUE(Until([&] { return Current() && !Current()->isBoss; }, 2));
    Game().DamageEnemy(Current()->health);
    Enemy* next = NextMonster();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isBoss);
    EXPECT_EQ(Game().enemiesKilled, 7) << "the count goes on past the six required";
}

TEST_F(BattleFlowTest, BossBeatenWithHalfASecondLeftAdvancesTheStage) {
    StartGame();
    Game().enemiesKilled = 6;
    Game().GetBoss(700);
    ASSERT_TRUE(Until([&] { return Current() && Current()->isBoss; }, 2));
    ASSERT_TRUE(Until([&] { return Game().bossTime <= 0.5f; }, 31));
    Game().EnqueueDamage(Current()->health);
    Frame();
    EXPECT_TRUE(Until([&] { return Game().level == 2; }, 2));
    EXPECT_EQ(Game().bossSession, BossSession::AUTO);
    EXPECT_EQ(Game().enemiesKilled, 0);
    EXPECT_EQ(Game().playerData->currentLevel, 2);
}

TEST_F(BattleFlowTest, TimerRunningOutWaitsThenTheBossButtonBringsTheBossBackAfter700ms) {
    StartGame();
    Game().enemiesKilled = 6;
    Game().GetBoss(700);
    ASSERT_TRUE(Until([&] { return Game().bossStart; }, 2));
    ASSERT_TRUE(Until([&] { return Game().bossSession == BossSession::WAIT; }, 31));
    EXPECT_FALSE(Game().bossStart);
    EXPECT_EQ(Game().level, 1);
    ASSERT_TRUE(Until([&] { return Current() && !Current()->isBoss; }, 2));

    Game().GetBoss(700);
    Seconds(0.6);
    EXPECT_FALSE(Current() && Current()->isBoss) << "not before 700 ms";
    EXPECT_TRUE(Until([&] { return Current() && Current()->isBoss; }, 0.3));
    EXPECT_EQ(Game().bossSession, BossSession::ON_FIGHT);
}

TEST_F(BattleFlowTest, PressingTheBossButtonWhileABossIsOnItsWayDoesNothing) {
    StartGame();
    Game().enemiesKilled = 6;
    Game().GetBoss(700);
    Game().GetBoss(700);
    Seconds(1.5);
    EXPECT_EQ(Registry().monsterParent->childCount(), 1u) << "one boss, no second spawn";
}

}  // namespace
}  // namespace ulvo

namespace ulvo {
namespace {

TEST_F(BattleFlowTest, ABeatenMonsterStillOnScreenIsNeitherCountedNorPaidTwice) {
    StartGame();
    Enemy* monster = Current();
    ASSERT_NE(monster, nullptr);
    monster->health = 0;  // as a boss beaten after its timer ran out stays on screen
    const int kills = Game().enemiesKilled;
    std::vector<CoinCluster*> before;
    Registry().poolParent->GetComponentsInChildren(before);
    Game().EnqueueDamage(5);
    Game().EnqueueDamage(5);
    Frame();
    Frame();
    std::vector<CoinCluster*> after;
    Registry().poolParent->GetComponentsInChildren(after);
    EXPECT_EQ(Game().enemiesKilled, kills);
    EXPECT_EQ(after.size(), before.size()) << "no second bounty";
    EXPECT_TRUE(Game().damageQueue.empty());
}

}  // namespace
}  // namespace ulvo

namespace ulvo {
namespace {

// One damage a frame, as fast tapping gives, on a boss whose health runs out a few frames before,
// at or after the frame its timer runs out (and across the shrink-away that follows): a kill
// before the timeout is a boss kill; from the timeout on the boss is out of the fight, and the
// stage waits with the boss button shown. The timer label never goes below zero.
TEST_F(BattleFlowTest, KillAndTimeoutInEveryOrderEndInTheNextStageOrWithTheBossButtonShown) {
    StartGame();
    InGameUI_Top& hud = *UIManager::Instance()->uiGame.Get();
    constexpr int kTimeoutFrame = 10;
    for (int offset = -3; offset <= 12; ++offset) {
        SCOPED_TRACE(::testing::Message() << "boss health runs out " << offset << " frames after the timeout");
        const int32_t level = Game().level;
        Game().enemiesKilled = Game().enemiesRequired;
        Game().GetBoss(0);
        ASSERT_TRUE(Until([&] { return Game().bossStart && Current() && Current()->isBoss; }, 2));
        Game().bossTime = (kTimeoutFrame - 0.5f) * static_cast<float>(kFrame);
        Current()->health = kTimeoutFrame + offset;
        bool belowZero = false;
        for (int frame = 0; frame < 40; ++frame) {
            Game().EnqueueDamage(1);
            Frame();
            belowZero = belowZero || hud.bossTimeText->text.front() == '-';
        }
        EXPECT_FALSE(belowZero) << "the timer label shows " << hud.bossTimeText->text;
        Seconds(1.5);
        ASSERT_NE(Current(), nullptr);
        if (offset < 0) {
            EXPECT_EQ(Game().level, level + 1);
            EXPECT_EQ(Game().bossSession, BossSession::AUTO);
            continue;
        }
        EXPECT_EQ(Game().level, level);
        ASSERT_EQ(Game().bossSession, BossSession::WAIT);
        EXPECT_FALSE(Current()->isBoss);
        EXPECT_TRUE(hud.challengeBoss->gameObject()->activeSelf()) << "the boss button is back";
        EXPECT_FALSE(hud.bossTimeStuff->activeSelf());
    }
}

}  // namespace
}  // namespace ulvo

namespace ulvo {
namespace {

// A spawn still pending when the boss was called puts an ordinary monster on screen during the
// boss's wait: the boss comes all the same (left alone, that monster was fought as the boss and
// its kill, no boss kill, left the fight waiting for ever). The same on a stage and in a dungeon.
TEST_F(BattleFlowTest, AMonsterThatTurnsUpWhileTheBossIsOnItsWayGivesWayToTheBoss) {
    StartGame();
    for (const bool dungeon : {false, true}) {
        SCOPED_TRACE(dungeon ? "dungeon" : "stage");
        if (dungeon) Game().StartDungeon(25);
        ASSERT_TRUE(Until([&] { return Current() && !Current()->isBoss; }, 2));
        Game().enemiesKilled = Game().enemiesRequired;
        Game().GetBoss(700);
        Game().GetEnemy(100, false, false);  // the pending spawn
        ASSERT_TRUE(Until([&] { return Current() && Current()->isBoss; }, 2)) << Log();
        EXPECT_TRUE(Game().bossStart);
        EXPECT_EQ(Registry().monsterParent->childCount(), 1u) << "the monster made way";
        Game().DamageEnemy(Current()->health);
        ASSERT_TRUE(Until([&] { return Game().bossSession == BossSession::AUTO && !Game().onDungeon; }, 3));
        EXPECT_TRUE(Until([&] { return Current() && !Current()->isBoss && Current()->health.Sign() > 0; }, 2))
            << "the fight goes on";
    }
    EXPECT_EQ(Game().level, 2) << "the stage boss's kill advanced the stage";
}

}  // namespace
}  // namespace ulvo
