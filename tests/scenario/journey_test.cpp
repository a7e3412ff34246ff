// The journey in the real game scene: sceneries and the indicator as stages fall, dungeons, quests.
#include "game_fixture.h"

#include "numbers/game_formulas.h"

#include "progression/dungeon_manager.h"
#include "progression/quest_manager.h"
#include "progression/stage_info.h"
#include "progression/stage_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/gacha_effect.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/stage_indicator_bubble.h"
#include "ui/stage_transition_overlay.h"

namespace ulvo {
namespace {

// Drives the live game through its singletons, so a test calls StartGame before using these
// helpers. The helpers that play a fight return false when a wait runs out, and callers wrap them
// in ASSERT_TRUE so that a stalled fight ends the test before Current() is read again. Dungeon
// tests call Enter first and then ReachDungeonBoss, which works towards whatever kill count the
// entered dungeon has set.
class JourneyTest : public testing::GameFixture {
protected:
    // Calls the boss and beats it; true when the stage has advanced.
    bool BeatBoss() {
        const int before = Game().level;
        // Filling the kill counter skips the stage's ordinary monsters, so the boss can be called
        // at once.
        Game().enemiesKilled = Game().enemiesRequired;
        Game().GetBoss(700);
        // Waits for the fight to have begun as well as for the boss to be there, so the blow below
        // lands in a running boss fight.
        if (!Until([&] { return Current() && Current()->isBoss && Game().bossStart; }, 3)) return false;
        Game().EnqueueDamage(Current()->health);
        // Demands exactly one stage more: from 10 only 11 counts. The level is polled because the
        // damage above is queued, not assumed to be dealt on return.
        return Until([&] { return Game().level == before + 1; }, 2);
    }
    std::string SceneryName() {
        StageInfo* shown = StageManager::Instance()->ShownScene();
        return shown ? shown->stageName : "";
    }
    // Ids count from 1 and the list from 0, so Card(3) is entry 2. An id of 0 would wrap to a huge
    // index, so pass 1 or more.
    DungeonCard_Dungeon& Card(int id) {
        return *UIManager::Instance()->dungeonCardList[static_cast<size_t>(id - 1)].Get();
    }
    // Enters dungeon id from a stage high enough for it; true when the run has begun.
    bool Enter(int id) {
        // Jumps only upwards: a player already at or past the required stage stays there, which
        // lets a test prepare a stage or a boss fight before entering.
        if (Game().level < Card(id).levelRequired) Game().JumpToStage(Card(id).levelRequired);
        Seconds(0.1);
        Card(id).EnterDungeon();
        // Reads the game's state, not an answer from the card. Call it outside a dungeon, since a
        // run already under way would make a refused entry look like a success.
        return Game().onDungeon;
    }
    // Beats every monster the dungeon asks for and plays until its boss is on screen.
    bool ReachDungeonBoss() {
        while (Game().enemiesKilled < Game().enemiesRequired) {
            // Waits for a monster with health left before each blow, so none is aimed at a missing
            // or already beaten one. If none comes in time the helper gives up instead of looping
            // forever.
            if (!Until([&] { return Current() && Current()->health.Sign() > 0; }, 3)) return false;
            Game().DamageEnemy(Current()->health);
        }
        return Until([&] { return Current() && Current()->isBoss && Game().bossStart; }, 3);
    }
    int BarrackShards() {
        int all = 0;
        for (const auto& card : UIManager::Instance()->barrackCardList) all += card->shards;
        return all;
    }
    QuestManager& Quests() { return *QuestManager::Instance(); }
    // Quests at stages 10 (Vorel's shards) and 20 (no reward), checked afresh from stage.
    void QuestsFrom(int stage) {
        Quests().questList = {{"get_vorel", "Reach stage 10", 10, "vorel"}, {"reach_20", "Reach stage 20", 20, ""}};
        // Forgetting the active quest and its level makes the CheckQuest below act as the first
        // check after start-up. The stage is set before that check, so quests it already meets are
        // passed over without payment: from 15 the stage 10 quest is skipped and "Reach stage 20"
        // shows.
        Quests().activeQuestId.clear();
        Quests().requiredQuestLevel = -1;
        Game().JumpToStage(stage);
        Seconds(0.3);
        Quests().CheckQuest();
    }
    GachaEffect& Capsule() { return *UIManager::Instance()->gameMenu->gachaAnimation->GetComponent<GachaEffect>(); }
    Text& QuestLine() { return *UIManager::Instance()->gameMenu->questText.Get(); }
    StageIndicator& Indicator() { return *UIManager::Instance()->uiGame->stageIndicator.Get(); }
    // Joins the previous, current and next texts with spaces, as in "10 11 12". It does not look
    // at whether a bubble is visible.
    std::string Labels() {
        StageIndicator& s = Indicator();
        std::string all;
        for (auto* b : {s.previous.Get(), s.current.Get(), s.next.Get()})
            all += (all.empty() ? "" : " ") + b->stageText->text;
        return all;
    }
};

TEST_F(JourneyTest, TheBossOfStageTenOpensTheNextAreaBehindItsPlate) {
    StartGame();
    EXPECT_EQ(SceneryName(), "Sunny Meadows");
    Game().level = 10;
    ASSERT_TRUE(BeatBoss()) << Log();
    StageTransitionOverlay* overlay = UIManager::Instance()->stageTransition.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(overlay->stagePlates[1]->activeSelf()) << "the plate of the second area";
    // The scenery is read only after this wait, since the plate is already up when the stage
    // advances and the change happens behind it.
    Seconds(1.6);
    EXPECT_EQ(SceneryName(), "Ash Woods");
    EXPECT_EQ(Labels(), "10 11 12");
    Seconds(3);
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "the plate hides itself";

    // Stage 11 to 12 stays inside one area, so the same win must bring neither new scenery nor a
    // plate.
    ASSERT_TRUE(BeatBoss());
    Seconds(1.6);
    EXPECT_EQ(SceneryName(), "Ash Woods") << "stage 12 keeps the scenery";
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(Labels(), "11 12 13");
}

TEST_F(JourneyTest, ADungeonRefusesLockedStagesARunUnderWayAndAFourthEntry) {
    StartGame();
    DungeonCard_Dungeon& card = Card(2);
    Game().JumpToStage(card.levelRequired - 1);
    Seconds(0.1);
    card.EnterDungeon();
    EXPECT_FALSE(Game().onDungeon) << "one stage short";
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(Enter(2)) << "run " << run;
        // Tried in all three runs. The refusals must also cost nothing, which is why card 1 still
        // reads "3/3" at the end.
        Card(1).EnterDungeon();
        EXPECT_EQ(DungeonManager::Instance()->activeDungeonId, 2) << "another dungeon while one is under way";
        Game().CancelBoss();  // leave, as a boss out of time would
        Seconds(0.5);
    }
    // The last run has been left by now, so a false result here can only come from the refused
    // entry.
    EXPECT_FALSE(Enter(2)) << "the fourth entry";
    EXPECT_EQ(card.entryText->text, "0/3");
    EXPECT_EQ(Card(1).entryText->text, "3/3");
}

TEST_F(JourneyTest, AHardDungeonNeedsAHundredKillsAndItsBossHasTwiceTheHitPoints) {
    StartGame();
    ASSERT_TRUE(Enter(3));
    EXPECT_EQ(Game().enemiesRequired, 100);
    EXPECT_EQ(UIManager::Instance()->uiGame->enemyReqText->text, "100");
    EXPECT_EQ(SceneryName().empty(), false);
    EXPECT_TRUE(StageManager::Instance()->DungeonSceneShown());
    const int32_t dungeonLevel = Card(3).levelRequired;
    ASSERT_TRUE(ReachDungeonBoss());
    // Compares maxHealth, which stays valid even if the heroes have already hit the boss. The
    // expected value is the ordinary boss health 50 levels above the dungeon's required stage,
    // doubled.
    EXPECT_EQ(Current()->maxHealth, BigInteger(2) * GameFormulas::GetEnemyHealth(dungeonLevel + 50, true));
    EXPECT_EQ(Game().bossTime, GameManager::DUNGEON_BOSS_TIME);
}

TEST_F(JourneyTest, WinningADungeonPaysItsShardsAndBringsTheStageBack) {
    StartGame();
    // Set before entering, so the expected payment is 5 whatever the dungeon is configured to pay.
    // Entry 0 is the dungeon with id 1.
    DungeonManager::Instance()->dungeonList[0].baseRewards = 5;
    ASSERT_TRUE(Enter(1));
    // Read after Enter, which may itself have jumped to a higher stage.
    const int stage = Game().level;
    const int shardsBefore = BarrackShards();
    ASSERT_TRUE(ReachDungeonBoss());
    Game().DamageEnemy(Current()->health);
    ASSERT_TRUE(Until([&] { return !Game().onDungeon; }, 2));
    EXPECT_EQ(BarrackShards(), shardsBefore + 5) << "five single shards";
    EXPECT_EQ(Game().level, stage);
    EXPECT_EQ(Game().enemiesRequired, 6);
    Seconds(1.5);
    EXPECT_FALSE(StageManager::Instance()->DungeonSceneShown());
    EXPECT_EQ(SceneryName(), "Ash Woods");

    Game().ResetProgress();
    Seconds(0.2);
    EXPECT_EQ(SceneryName(), "Sunny Meadows") << "after a prestige";
}

TEST_F(JourneyTest, EnteringDuringAStageBossFightEndsItAndTheBossCanBeCalledAfterwards) {
    StartGame();
    // Jumping first means Enter finds the stage high enough and does not jump again, so it is the
    // entry alone that interrupts the boss fight.
    Game().JumpToStage(Card(1).levelRequired);
    Seconds(0.3);
    Game().enemiesKilled = 6;
    Game().GetBoss(700);
    ASSERT_TRUE(Until([&] { return Current() && Current()->isBoss && Game().bossStart; }, 3));
    const int shardsBefore = BarrackShards();
    ASSERT_TRUE(Enter(1));
    EXPECT_FALSE(Game().bossStart) << "the stage boss's timer stops";
    ASSERT_TRUE(ReachDungeonBoss());
    // Leaves almost no time on the clock, so the dungeon is lost through the normal timeout
    // without waiting for it.
    Game().bossTime = 0.01f;  // the dungeon boss runs out of time
    ASSERT_TRUE(Until([&] { return !Game().onDungeon; }, 1));
    ASSERT_TRUE(Until([&] { return Current() && !Current()->isBoss; }, 2)) << "the stage's own monsters";
    EXPECT_EQ(BarrackShards(), shardsBefore) << "no reward";
    Seconds(1.5);
    EXPECT_EQ(SceneryName(), "Ash Woods");
    Game().enemiesKilled = 6;
    Game().GetBoss(700);
    ASSERT_TRUE(Until([&] { return Current() && Current()->isBoss && Game().bossStart; }, 3));
    // The plain boss health for the current stage, with no doubling or added levels, shows that
    // nothing of the dungeon boss carried over.
    EXPECT_EQ(Current()->maxHealth, GameFormulas::GetEnemyHealth(Game().level, true)) << "the stage's boss again";
}

TEST_F(JourneyTest, AQuestPaysItsHerosShardsThroughTheCapsuleAndTheNextOneShows) {
    StartGame();
    QuestsFrom(5);
    EXPECT_EQ(QuestLine().text, "Reach stage 10");
    EXPECT_EQ(Capsule().State(), "closed") << "the first check pays nothing";
    // One stage short of the quest, so that winning the boss fight, not the jump, reaches stage 10
    // and earns the reward.
    Game().JumpToStage(9);
    Seconds(0.3);
    ASSERT_TRUE(BeatBoss());
    EXPECT_EQ(QuestLine().text, "Reach stage 20");
    EXPECT_EQ(Capsule().State(), "waiting");
    // Granted at once, so that closing the game before the capsule is open keeps them.
    EXPECT_NE(Registry().GetVARNHero(1, HeroRarity::Normal), nullptr) << "ten shards unlock Vorel";
    // Five taps open the capsule, and the wait lets its opening finish before the result panel is
    // checked.
    for (int tap = 0; tap < 5; ++tap) Capsule().Tap();
    Seconds(2.5);
    EXPECT_TRUE(UIManager::Instance()->gachaResult->gameObject()->activeSelf());

    Game().JumpToStage(19);
    Seconds(0.3);
    ASSERT_TRUE(BeatBoss());
    EXPECT_FALSE(QuestLine().gameObject()->activeSelf()) << "the last quest is done";
    EXPECT_EQ(Capsule().State(), "closed") << "an id outside the reward table pays nothing";
}

TEST_F(JourneyTest, QuestsAtOrBelowTheStageAtStartUpCountAsDone) {
    StartGame();
    QuestsFrom(15);
    EXPECT_EQ(QuestLine().text, "Reach stage 20");
    EXPECT_EQ(Capsule().State(), "closed");
}

TEST_F(JourneyTest, ARewardDueWhileTheCapsuleStillWaitsComesNextInsteadOfReplacingIt) {
    StartGame();
    // Quests one stage apart, so two boss wins in a row, 9 to 10 and 10 to 11, each owe a capsule
    // and the second falls due while the first is still untouched.
    Quests().questList = {{"get_vorel", "Reach stage 10", 10, "vorel"}, {"get_zemrik", "Reach stage 11", 11, "zemrik"}};
    Quests().activeQuestId.clear();
    Quests().requiredQuestLevel = -1;
    Game().JumpToStage(9);
    Seconds(0.3);
    Quests().CheckQuest();
    ASSERT_TRUE(BeatBoss());
    ASSERT_TRUE(BeatBoss()) << "the heroes fight on while the capsule waits";
    // Nothing but the taps and the wait happens between draws, so the second capsule must come up
    // by itself once the first has been opened.
    for (int draw = 0; draw < 2; ++draw) {
        ASSERT_EQ(Capsule().State(), "waiting") << "draw " << draw;
        for (int tap = 0; tap < 5; ++tap) Capsule().Tap();
        Seconds(2.5);
    }
    EXPECT_NE(Registry().GetVARNHero(1, HeroRarity::Normal), nullptr);
    EXPECT_NE(Registry().GetVARNHero(2, HeroRarity::Normal), nullptr) << "the second reward was kept";
}

}  // namespace
}  // namespace ulvo
