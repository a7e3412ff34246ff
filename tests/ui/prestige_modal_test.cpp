// Prestige: the modal's texts, when it opens, and the confirm that starts the run over once.
#include <gtest/gtest.h>

#include "persistence/serialization_manager.h"
#include "progression/artifact_fixture.h"
#include "ui/main_modal_window.h"
#include "ui/prestige_modal.h"

namespace ulvo {
namespace {

TEST(PrestigeModalTest, StageDifferenceIsZeroOrSignedInItsColour) {
    EXPECT_EQ(Prestige_Modal::StageDifference(10, 40), "<color=green>(+30)</color>");
    EXPECT_EQ(Prestige_Modal::StageDifference(25, 25), "(+0)");
    EXPECT_EQ(Prestige_Modal::StageDifference(40, 26), "<color=red>(-14)</color>");
    EXPECT_EQ(Prestige_Modal::StageDifference(-2147483647 - 1, 2147483647), "<color=green>(+4294967295)</color>");
}

class PrestigeTest : public testing::ArtifactFixture {
protected:
    Prestige_Modal& Modal() { return *Menu().prestigeBox.Get(); }
    bool ModalShown() { return Modal().gameObject()->activeInHierarchy(); }
    void ReachStage(int32_t stage, int32_t highest) {
        Game().level = stage;
        Game().playerData->currentLevel = stage;
        Game().playerData->highestLevel = highest;
    }
};

TEST_F(PrestigeTest, TheButtonOpensTheModalFromStageTwentyFiveWithItsTexts) {
    ReachStage(24, 10);
    Click(Page().prestigeBtn.Get());
    EXPECT_FALSE(ModalShown());
    ReachStage(40, 10);
    Click(Page().prestigeBtn.Get());
    ASSERT_TRUE(ModalShown());
    EXPECT_EQ(Modal().beforeStageText->text, "Before\nStage 10");
    EXPECT_EQ(Modal().afterStageText->text, "After\nStage 40<color=green>(+30)</color>");
    EXPECT_EQ(Modal().rewardText->text, "<color=yellow>6</color>\nPrestige Points");
    Click(Modal().closeBtn.Get());
    EXPECT_FALSE(ModalShown());
    EXPECT_FALSE(Menu().mainModalWindow->gameObject()->activeSelf());
    // Shown again, it reads the stage afresh.
    ReachStage(40, 40);
    Click(Page().prestigeBtn.Get());
    EXPECT_EQ(Modal().afterStageText->text, "After\nStage 40(+0)");
}

TEST_F(PrestigeTest, ConfirmStartsOverOnceAndTheSaveRestartsThere) {
    Artifacts().AddArtifact(2, ArtifactClass::CLASS_S, 3);
    SetPoints(7);
    SetMoney(BigInteger(123456));
    Ulvo().slashMastery = 50;
    ReachStage(40, 10);
    // Coins of the old run still lying on the field.
    Registry().SpawnCoinParticle(GameManager::MONSTER_DEATH_POSITION, BigInteger(5000));
    Click(Page().prestigeBtn.Get());
    // A double click: the second lands on a closed modal.
    Click(Modal().confirmBtn.Get());
    Modal().ConfirmPrestige();
    EXPECT_FALSE(ModalShown());
    Seconds(15);
    EXPECT_EQ(Points(), BigInteger(7 + 6)) << "no server here: the points are credited locally, once";
    EXPECT_EQ(Game().level, 1);
    EXPECT_EQ(Money(), BigInteger(0)) << "the old run's coins do not pay into the new one";
    EXPECT_EQ(Ulvo().slashMastery, 1);
    // The fresh hero's values are the formulas', which read the artifacts kept.
    EXPECT_EQ(Ulvo().critChance, GameFormulas::GetHeroCritChance(0));
    EXPECT_EQ(Ulvo().critDmgMultiplier, GameFormulas::GetHeroCritDamageMultiplier(0));
    EXPECT_EQ(Game().playerData->highestLevel, 40);
    ASSERT_EQ(Artifacts().GetActiveArtifactCount(), 1);
    EXPECT_EQ(Artifacts().activeArtifacts[0].level, 3);
    std::optional<PlayerProfile> saved = SerializationManager::Load(GameManager::SaveFilePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 1);
    EXPECT_EQ(saved->money, "0");
    EXPECT_EQ(saved->heroSlash, 1);
    EXPECT_EQ(saved->prestigePoints, "13");
    EXPECT_EQ(saved->highestLevel, 40);
    // Below the prestige stage the button does nothing, and the modal cannot be confirmed.
    Click(Page().prestigeBtn.Get());
    EXPECT_FALSE(ModalShown());
}

TEST_F(PrestigeTest, ConfirmInsideADungeonDoesNothing) {
    SetPoints(7);
    ReachStage(30, 0);
    Click(Page().prestigeBtn.Get());
    Game().onDungeon = true;
    Click(Modal().confirmBtn.Get());
    EXPECT_TRUE(ModalShown());
    EXPECT_EQ(Points(), BigInteger(7));
    EXPECT_EQ(Game().level, 30);
    EXPECT_EQ(Game().playerData->highestLevel, 0);
}

}  // namespace
}  // namespace ulvo
