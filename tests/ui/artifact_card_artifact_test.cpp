// The artifact card: its description lines and level purchases paid in prestige points.
#include <gtest/gtest.h>

#include "battle/upgrade_price.h"
#include "progression/artifact_fixture.h"

namespace ulvo {
namespace {

// The first test checks the static description text alone; the others drive a real card through
// the fixture's registry, tab and points. In those, the Crown of Ulvo gets simple prices, the buy
// mode is set through GameFormulas and announced to UIManager, and a click on the upgrade button
// makes the purchase. The checks then compare the level, the points left and the next price on the
// card.
TEST(ArtifactCardTest, DescriptionHasOneLinePerEffectOfBaseTimesLevel) {
    using E = ArtifactEffect;
    struct Case {
        std::vector<float> amounts;
        std::vector<ArtifactEffect> effects;
        int32_t level;
        const char* lines;
    };
    // Each line shows amount times level: 1.5 * 3 gives 4.5. The row with 0.1f * 7 must print 0.7
    // without float noise, and 5 * 1000000 must print in full, not with an exponent.
    const std::vector<Case> cases{
        {{2, 1}, {E::TAP_DAMAGE, E::ALL_DAMAGE}, 3, "+6% Tap damage\n+3% All damage\n"},
        {{1.5f}, {E::GOLD}, 3, "+4.5% Gold gain\n"},
        {{0.1f, 2}, {E::CRITICAL_CHANCE, E::CRITICAL_DAMAGE}, 7, "+0.7% Critical chance\n+14% Critical damage\n"},
        {{5}, {E::HERO_DAMAGE}, 1000000, "+5000000% Hero damage\n"},
    };
    for (const Case& c : cases) {
        Artifact a;
        a.baseEffects = c.amounts;
        a.effects = c.effects;
        EXPECT_EQ(ArtifactCard_Artifact::Description(a, c.level), c.lines);
    }
}

class ArtifactCardPurchaseTest : public testing::ArtifactFixture {
protected:
    // The artifact's levels cost 60 and then 70 points.
    ArtifactCard_Artifact& OwnCrownPricedSixtyThenSeventy() {
        // The loop takes references, so the prices change in the registry itself. This comes
        // before the artifact is added and the tab opened, so the card is first priced from them.
        // The second level costs 60 * 1.1667 = 70.002, which is 70 in whole points.
        for (Generator& g : Registry().generatorList)
            if (g.generatorName == "Crown of Ulvo") {
                g.initialCost = "60";
                g.coefficient = 1.1667f;
            }
        Artifacts().AddArtifact(1, ArtifactClass::CLASS_S, 1);
        SelectTab("TabArtifacts");
        return *CardOf("Crown of Ulvo");
    }
};

TEST_F(ArtifactCardPurchaseTest, MaxBuyWithAHundredPointsBuysTheOneLevelItShows) {
    ArtifactCard_Artifact& card = OwnCrownPricedSixtyThenSeventy();
    // 100 points cover the first level at 60 but not two at 60 + 70 = 130.
    SetPoints(100);
    // The switch to maximum mode carries gold; the card prices from the points all the same.
    SetMoney(BigInteger(1000000));
    GameFormulas::onMaxBuy = true;
    UIManager::Instance()->OnMaxBuy(Money());
    EXPECT_EQ(card.upgradeCost, BigInteger(60));
    EXPECT_EQ(card.buyMultiplier, 1);
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifact("Crown of Ulvo")->level, 2);
    EXPECT_EQ(Points(), BigInteger(40));
    // 40 points do not reach the next 70: the price stays, a purchase does nothing.
    EXPECT_EQ(card.upgradeCost, BigInteger(70));
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifact("Crown of Ulvo")->level, 2);
    EXPECT_EQ(card.artifactLevelText->text, "2");
    // The shipped Crown of Ulvo adds 150 % all damage a level.
    EXPECT_EQ(card.artifactDesc->text, "+300% All damage\n");
    // The multiplier starts from 1, so +300% gives 1 + 3 = 4.
    EXPECT_FLOAT_EQ(Artifacts().allDmgMultiplier, 4.0f);
}

TEST_F(ArtifactCardPurchaseTest, PointsGainedLaterRaiseTheMaxBuyCount) {
    ArtifactCard_Artifact& card = OwnCrownPricedSixtyThenSeventy();
    GameFormulas::onMaxBuy = true;
    SetPoints(10);
    UIManager::Instance()->OnMaxBuy(Money());
    // 10 points do not even pay for one level, yet the count stays at 1, so the card still shows a
    // price.
    EXPECT_EQ(card.buyMultiplier, 1);
    SetPoints(130);
    // Setting the points is enough to refresh the card. 130 is exactly 60 + 70, so the boundary
    // case buys two levels and leaves nothing.
    EXPECT_EQ(card.upgradeCost, BigInteger(130));
    EXPECT_EQ(card.buyMultiplier, 2);
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifact("Crown of Ulvo")->level, 3);
    EXPECT_EQ(Points(), BigInteger(0));
}

TEST_F(ArtifactCardPurchaseTest, AFixedAmountPricesThatManyLevelsEvenForACardMadeMeanwhile) {
    GameFormulas::buyMultiplier = 10;
    UIManager::Instance()->OnMultiplierUpdate();
    ArtifactCard_Artifact& card = OwnCrownPricedSixtyThenSeventy();
    const Generator& gen = *Registry().GetGenerator("Crown of Ulvo");
    // The amount was announced before this card existed, so the card must read it when it is made.
    // The sum covers ten levels starting from level 1; after the purchase the next sum starts from
    // level 11.
    EXPECT_EQ(card.upgradeCost, UpgradePrice::Sum(1, gen, 10));
    SetPoints(1000000);
    Click(card.upgradeBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifact("Crown of Ulvo")->level, 11);
    EXPECT_EQ(Points(), BigInteger(1000000) - UpgradePrice::Sum(1, gen, 10));
    EXPECT_EQ(card.upgradeCost, UpgradePrice::Sum(11, gen, 10));
}

}  // namespace
}  // namespace ulvo
