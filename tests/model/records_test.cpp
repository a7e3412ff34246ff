// Tests of the plain player records: defaults of a fresh game and the artifact effect lookup.
#include <gtest/gtest.h>

#include "model/active_artifact.h"
#include "model/auto_hero.h"
#include "model/hero.h"
#include "model/player_profile.h"

namespace ulvo {
namespace {

// Pins the values a new game starts from and the rules of the artifact lookup. The records are
// built with no arguments, so the first test reads purely their default member values; a changed
// default shows up here before it reaches new saves.
TEST(RecordsTest, FreshProfileAndHeroHoldTheStartingValues) {
    const PlayerProfile profile;
    EXPECT_EQ(profile.currentLevel, 1);
    EXPECT_EQ(profile.money, "0");
    EXPECT_EQ(profile.diamond, "10");
    EXPECT_EQ(profile.prestigePoints, "0");
    EXPECT_EQ(profile.heroSlash, 1);
    EXPECT_EQ(profile.heroCritical + profile.heroLuck + profile.highestLevel + profile.prestigeTimes, 0);
    EXPECT_EQ(profile.superiorStrike + profile.bullsEye + profile.makeItRain + profile.warCry + profile.doppelganger,
              0);
    EXPECT_TRUE(profile.heroCode.empty() && profile.h_code.empty());

    const Hero hero;
    EXPECT_EQ(hero.damage, BigInteger(1));
    EXPECT_EQ(hero.damageMultiplier, BigInteger(1));
    // 5.25 and 100 are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(hero.critChance, 5.25f);
    EXPECT_EQ(hero.critDmgMultiplier, 100.0f);
    EXPECT_EQ(hero.slashMastery, 1);
    EXPECT_EQ(hero.criticalMastery + hero.luckMastery, 0);

    const AutoHero autoHero;
    EXPECT_EQ(autoHero.level, 0);
    EXPECT_FALSE(autoHero.owned);
    EXPECT_EQ(autoHero.evolution, 1);
}

TEST(RecordsTest, EffectAmountTakesTheFirstMatchAndZeroOtherwise) {
    ActiveArtifact artifact;
    artifact.effectsAmount = {2.0f, 1.0f, 7.0f};
    artifact.artifactEffects = {ArtifactEffect::TAP_DAMAGE, ArtifactEffect::ALL_DAMAGE, ArtifactEffect::TAP_DAMAGE};
    // TAP_DAMAGE is listed at positions 0 and 2; the result is the first amount, 2, neither the
    // later 7 nor their sum of 9.
    EXPECT_EQ(artifact.GetEffectAmount(ArtifactEffect::TAP_DAMAGE), 2.0f);
    EXPECT_EQ(artifact.GetEffectAmount(ArtifactEffect::ALL_DAMAGE), 1.0f);
    EXPECT_EQ(artifact.GetEffectAmount(ArtifactEffect::GOLD), 0.0f);
    // An amount list shorter than the effect list reads as 0, not past its end.
    artifact.effectsAmount = {2.0f};
    // ALL_DAMAGE is found at position 1, but the list now holds one amount, so the position must
    // be checked against its size.
    EXPECT_EQ(artifact.GetEffectAmount(ArtifactEffect::ALL_DAMAGE), 0.0f);
}

}  // namespace
}  // namespace ulvo
