// The battle HUD: health ratios in and beyond the double range, the boss timer, the kill counter.
#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "ui/battle_hud.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_game.h"

namespace ulvo {
namespace {

// The first two tests call static functions of BattleHud, which turn health into a bar ratio and a
// ratio into a blinking state. The others build just the widgets they need under a root object and
// read back what the two HUD classes write into them. Both classes get the same kill count and
// boss time, which shows where their formats differ.
TEST(BattleHudTest, HealthRatioIsTheReducedFractionThroughDoublePrecision) {
    // 10^400 is beyond the largest double, about 1.8 * 10^308, so dividing the two values as
    // doubles could not give 0.1.
    const BigInteger e400 = BigInteger::PowerOfTen(400), e401 = BigInteger::PowerOfTen(401);
    const BigInteger huge = BigInteger::PowerOfTen(188000) + BigInteger(7);
    const struct {
        BigInteger hp, max;
        float ratio;
    } cases[] = {
        {0, 100, 0.0f},
        {100, 100, 1.0f},
        {1, 3, 0.33333334f},
        {e400, e401, 0.1f},                                  // reduces to 1/10: the plain path
        {e400 * BigInteger(2) + BigInteger(1), e401, 0.2f},  // does not reduce: the scaled path
        // Health of stage 1,000,000 size (625,000 bits): a form within the range, and one beyond.
        {huge * BigInteger(3), huge * BigInteger(8), 0.375f},
        {huge * BigInteger(3) + BigInteger(1), huge * BigInteger(8), 0.375f},
    };
    for (const auto& c : cases) EXPECT_EQ(BattleHud::HealthRatio(c.hp, c.max), c.ratio) << c.hp << "/" << c.max;
}

TEST(BattleHudTest, BlinkingStatesChangeStrictlyBelowTheirThresholds) {
    // 16.5 / 30 = 0.55 is still NORMAL and about 0.547 is WARNING; 9 / 30 = 0.3 is still WARNING
    // and about 0.267 is DANGER.
    EXPECT_EQ(BattleHud::BlinkState(16.5f / 30.0f), BattleHud::NORMAL);
    EXPECT_EQ(BattleHud::BlinkState(16.4f / 30.0f), BattleHud::WARNING);
    EXPECT_EQ(BattleHud::BlinkState(9.0f / 30.0f), BattleHud::WARNING);
    EXPECT_EQ(BattleHud::BlinkState(8.0f / 30.0f), BattleHud::DANGER);
}

// The scene is declared before the loop that refers to it. TearDown clears the active scene before
// the members are destroyed, so no pointer to a dead scene remains.
class HudWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(&scene); }
    void TearDown() override { Scene::SetActive(nullptr); }
    template <typename T>
    T* Add(const char* name) {
        return GameObject::Create(name, root)->AddComponent<T>();
    }
    Scene scene;
    FrameLoop loop{scene};
    GameObject* root = GameObject::Create("Hud");
};

TEST_F(HudWidgetsTest, TopHudCapsTheKillCountAndShowsTheBossTime) {
    auto* hud = root->AddComponent<InGameUI_Top>();
    hud->enemyLeftText = Add<Text>("Left");
    hud->enemyReqText = Add<Text>("Required");
    hud->bossTimeText = Add<Text>("Time");
    hud->bossTimeBar = Add<Image>("Bar");
    // Seven kills of six required are shown as 6.
    hud->ChangeEnemyLeftText(7, 6);
    EXPECT_EQ(hud->enemyLeftText->text, "6");
    EXPECT_EQ(hud->enemyReqText->text, "6");
    hud->UpdateBossTime(8);
    EXPECT_EQ(hud->bossTimeText->text, "8.0");
    EXPECT_EQ(hud->bossTimeBar->fillAmount, 8.0f / 30.0f);
    // One decimal place rounds 29.96 up to 30.0.
    hud->UpdateBossTime(29.96f);
    EXPECT_EQ(hud->bossTimeText->text, "30.0");
}

TEST_F(HudWidgetsTest, VariantShowsOneUncappedCounterAndSecondsOnItsTimer) {
    auto* hud = root->AddComponent<UiGame>();
    hud->enemyLeftText = Add<Text>("Count");
    hud->bossTimeText = Add<Text>("Time");
    hud->ChangeEnemyLeftText(7, 6);
    // The same call on this class keeps the surplus kill and puts both numbers into one text.
    EXPECT_EQ(hud->enemyLeftText->text, "7/6");
    hud->UpdateBossTime(8);
    EXPECT_EQ(hud->bossTimeText->text, "8.0s");
    hud->stageText = Add<Text>("Stage");
    hud->ChangeStageText(12);
    EXPECT_EQ(hud->stageText->text, "Level 12");
}

}  // namespace
}  // namespace ulvo
