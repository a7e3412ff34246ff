// The artifact page's roll: Fibonacci prices in prestige points, never an artifact twice.
#include <gtest/gtest.h>

#include <set>

#include "progression/artifact_fixture.h"

namespace ulvo {
namespace {

using ArtifactPageTest = testing::ArtifactFixture;

// The tests press the roll button on the artifact tab and follow the price, the points and the
// artifacts owned. Each successful roll takes the price, adds one artifact at level 1 with its
// card, and moves the price on to the next Fibonacci number. The second test covers the two ways a
// roll is refused: too few points, and no artifact left to win.
TEST_F(ArtifactPageTest, RollsCostOneTwoThreeFiveEightAndBringNewArtifacts) {
    SelectTab("TabArtifacts");
    SetPoints(100);
    EXPECT_EQ(ArtifactsPage().rollCostText->text, "Use 1 prestige point to get a new artifact");
    int64_t spent = 0;
    for (int64_t price : {1, 2, 3, 5, 8}) {
        EXPECT_EQ(ArtifactsPage().rollCost, BigInteger(price));
        Click(ArtifactsPage().rollArtifactBtn.Get());
        spent += price;
        EXPECT_EQ(Points(), BigInteger(100 - spent));
    }
    EXPECT_EQ(ArtifactsPage().rollCostText->text, "Use 13 prestige points to get a new artifact");
    std::set<std::string> names;
    for (const ActiveArtifact& a : Artifacts().activeArtifacts) {
        names.insert(a.artifactName);
        EXPECT_EQ(a.level, 1);
    }
    // The set drops repeated names, so five entries after five rolls prove that all were
    // different.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(UIManager::Instance()->artifactCardList.size(), 5u);
}

TEST_F(ArtifactPageTest, ARollNeedsThePointsAndALockedArtifact) {
    SelectTab("TabArtifacts");
    SetPoints(0);
    Click(ArtifactsPage().rollArtifactBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifactCount(), 0);
    // Every artifact owned: the button is disabled and the points stay.
    const int all = Registry().GetArtifactCount();
    SetPoints(1000000);
    for (int i = 0; i < all; ++i) Click(ArtifactsPage().rollArtifactBtn.Get());
    EXPECT_EQ(Artifacts().GetActiveArtifactCount(), all);
    EXPECT_TRUE(Registry().lockedArtifactList.empty());
    EXPECT_FALSE(ArtifactsPage().rollArtifactBtn->interactable);
    const BigInteger left = Points();
    // The direct call goes past the disabled button, so RollArtifact itself must refuse when no
    // artifact is locked and take no points.
    ArtifactsPage().RollArtifact();
    EXPECT_EQ(Points(), left);
    EXPECT_EQ(ArtifactsPage().rollCost, GameFormulas::GetFibonacci(all));
}

}  // namespace
}  // namespace ulvo
