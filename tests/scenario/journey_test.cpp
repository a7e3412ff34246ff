// The journey in the real game scene: sceneries and the indicator as stages fall, dungeons, quests.
#include "game_fixture.h"

#include "progression/stage_info.h"
#include "progression/stage_manager.h"
#include "ui/in_game_ui_top.h"
#include "ui/stage_indicator_bubble.h"
#include "ui/stage_transition_overlay.h"

namespace ulvo {
namespace {

class JourneyTest : public testing::GameFixture {
protected:
    // Calls the boss and beats it; true when the stage has advanced.
    bool BeatBoss() {
        const int before = Game().level;
        Game().enemiesKilled = Game().enemiesRequired;
        Game().GetBoss(700);
        if (!Until([&] { return Current() && Current()->isBoss && Game().bossStart; }, 3)) return false;
        Game().EnqueueDamage(Current()->health);
        return Until([&] { return Game().level == before + 1; }, 2);
    }
    std::string SceneryName() {
        StageInfo* shown = StageManager::Instance()->ShownScene();
        return shown ? shown->stageName : "";
    }
    StageIndicator& Indicator() { return *UIManager::Instance()->uiGame->stageIndicator.Get(); }
    std::string Labels() {
        StageIndicator& s = Indicator();
        std::string all;
        for (auto* b : {s.previous.Get(), s.current.Get(), s.next.Get()}) all += (all.empty() ? "" : " ") + b->stageText->text;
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
    Seconds(1.6);
    EXPECT_EQ(SceneryName(), "Ash Woods");
    EXPECT_EQ(Labels(), "10 11 12");
    Seconds(3);
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "the plate hides itself";

    ASSERT_TRUE(BeatBoss());
    Seconds(1.6);
    EXPECT_EQ(SceneryName(), "Ash Woods") << "stage 12 keeps the scenery";
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(Labels(), "11 12 13");
}

}  // namespace
}  // namespace ulvo
