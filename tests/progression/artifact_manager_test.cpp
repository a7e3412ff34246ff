// The artifact manager: its six factors and what an acquisition of an owned artifact brings.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "progression/artifact_fixture.h"

namespace ulvo {
namespace {

// Checks how owned artifacts add up to the manager's six factors, and how an acquisition takes
// artifacts out of the locked list. The factor test uses a bare manager in its own scene and
// overwrites the owned list directly, so UpdateMultiplier has to follow each change. The
// acquisition tests run in the started game, where the factors go on to the hero's critical chance
// and the monsters' gold. Hand-made entries pair amounts and effects by index.
ActiveArtifact Owned(std::vector<float> amounts, std::vector<ArtifactEffect> effects, int32_t level) {
    ActiveArtifact a;
    a.effectsAmount = std::move(amounts);
    a.artifactEffects = std::move(effects);
    a.level = level;
    return a;
}

TEST(ArtifactManagerTest, FactorsSumEachArtifactsLevelTimesItsAmount) {
    Scene scene;
    // Create is given no scene, so this one has to be active before the manager is made.
    Scene::SetActive(&scene);
    ArtifactManager* manager = GameObject::Create("Artifacts")->AddComponent<ArtifactManager>();
    using E = ArtifactEffect;
    struct Case {
        const char* what;
        std::vector<ActiveArtifact> owned;
        float gold, tap, hero, critDmg, critChance, all;
    };
    // A percent factor is 1 + the sum of level × amount / 100: 2 at level 3 gives 1.06, and 50 at
    // level 2 gives 2. With nothing owned the factors are 1, but the chance is 0 because it is
    // added.
    const std::vector<Case> cases{
        {"none", {}, 1, 1, 1, 1, 0, 1},
        {"2 tap and 1 all at level 3", {Owned({2, 1}, {E::TAP_DAMAGE, E::ALL_DAMAGE}, 3)}, 1, 1.06f, 1, 1, 0, 1.03f},
        // Critical chance is in percent points, not divided.
        {"two critical chances 1 and 2",
         {Owned({1}, {E::CRITICAL_CHANCE}, 1), Owned({2}, {E::CRITICAL_CHANCE}, 1)},
         1,
         1,
         1,
         1,
         3,
         1},
        {"gold, hero and critical damage",
         {Owned({50, 10}, {E::GOLD, E::HERO_DAMAGE}, 2), Owned({25}, {E::CRITICAL_DAMAGE}, 4)},
         2,
         1,
         1.2f,
         2,
         0,
         1},
        // An effect listed twice counts the first amount only.
        {"repeated effect", {Owned({4, 9}, {E::TAP_DAMAGE, E::TAP_DAMAGE}, 1)}, 1, 1.04f, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // One manager serves all cases, so an update has to start afresh: a leftover 1.06 for taps
        // would fail the next case.
        manager->activeArtifacts = c.owned;
        manager->UpdateMultiplier();
        EXPECT_FLOAT_EQ(manager->goldMultiplier, c.gold) << c.what;
        EXPECT_FLOAT_EQ(manager->tapDmgMultiplier, c.tap) << c.what;
        EXPECT_FLOAT_EQ(manager->heroDmgMultiplier, c.hero) << c.what;
        EXPECT_FLOAT_EQ(manager->critDmgMultiplier, c.critDmg) << c.what;
        EXPECT_FLOAT_EQ(manager->critChance, c.critChance) << c.what;
        EXPECT_FLOAT_EQ(manager->allDmgMultiplier, c.all) << c.what;
    }
    // Cleared before the local scene is destroyed, so that the active pointer does not outlive it.
    Scene::SetActive(nullptr);
}

using ArtifactAcquisitionTest = testing::ArtifactFixture;

TEST_F(ArtifactAcquisitionTest, AnOwnedEntryBringsARandomLockedArtifactAtLevelOne) {
    const size_t locked = Registry().lockedArtifactList.size();
    ASSERT_TRUE(Artifacts().AddArtifact(1, ArtifactClass::CLASS_S, 5));
    // The arguments repeat the first call, but the requested level 5 does not carry over to the
    // random replacement.
    const ActiveArtifact* second = Artifacts().AddArtifact(1, ArtifactClass::CLASS_S, 5);
    ASSERT_TRUE(second);
    EXPECT_NE(second->artifactName, Artifacts().activeArtifacts[0].artifactName);
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(Artifacts().activeArtifacts[0].level, 5);
    EXPECT_EQ(Registry().lockedArtifactList.size(), locked - 2);
    // The replacement is random, so the loop checks that no locked artifact is owned, whichever
    // was drawn.
    for (const Artifact& a : Registry().lockedArtifactList)
        EXPECT_FALSE(Artifacts().IsArtifactAlreadyAdded(a.artifactName));
    EXPECT_EQ(UIManager::Instance()->artifactCardList.size(), 2u);
    // A definition acquired again by name is refused; a missing one is logged.
    EXPECT_FALSE(Artifacts().AddArtifact(Registry().GetArtifact(1, ArtifactClass::CLASS_S), 1));
    EXPECT_FALSE(Artifacts().AddArtifact(nullptr, 1));
    EXPECT_EQ(Artifacts().GetActiveArtifactCount(), 2);
}

TEST_F(ArtifactAcquisitionTest, FactorsReachTheLiveHeroAndTheMonstersGold) {
    Ulvo().luckMastery = 0;
    const float chanceBefore = Ulvo().critChance;
    // Taken before the artifact is added, as the base for the doubling: 100 at level 1 makes the
    // gold factor 1 + 100 / 100 = 2.
    const BigInteger goldBefore = GameFormulas::GetEnemyGold(BigInteger(100000));
    ActiveArtifact lucky = Owned({2, 100}, {ArtifactEffect::CRITICAL_CHANCE, ArtifactEffect::GOLD}, 1);
    lucky.artifactName = "Test";
    // Pushing the entry straight into the list changes no factor until the update below.
    Artifacts().activeArtifacts.push_back(lucky);
    Artifacts().UpdateMultiplier();
    // The chance follows at once, without waiting for a luck purchase.
    EXPECT_FLOAT_EQ(Ulvo().critChance, GameFormulas::GetHeroCritChance(0));
    EXPECT_NEAR(Ulvo().critChance, chanceBefore + 2, 1e-4);
    EXPECT_EQ(GameFormulas::GetEnemyGold(BigInteger(100000)), goldBefore * BigInteger(2));
}

}  // namespace
}  // namespace ulvo
