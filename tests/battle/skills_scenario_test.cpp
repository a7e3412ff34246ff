// The five skills in the running game: learning, starting by key, effects, timers and the reset.
#include "battle/menu_fixture.h"

#include <nlohmann/json.hpp>

#include "battle/buff_effect_ulvo.h"
#include "battle/doppelganger_ulvo.h"
#include "battle/ulvo_actor.h"
#include "numbers/big_int_postfix.h"
#include "numbers/rational.h"
#include "platform/core/state_dump.h"

namespace ulvo::testing {
namespace {

// Drives the skills through the same paths a player uses: a level is bought in the menu row or
// given by Learn, a digit key starts the skill, and game time then runs until it ends. The tests
// compare what must stay in step along the way: SkillManager's flags and levels, the hero's
// damage, the effects on the actor, and the row and bar buttons. Timing matters throughout,
// because a skill's cool-down starts when the skill ends, not when its key is pressed.
class SkillsScenario : public MenuFixture {};

TEST_F(SkillsScenario, BuyingASkillAtLevelZeroUnlocksItAfterTheChain) {
    const ULVOSkill skill = ULVOSkill::SUPERIOR_STRIKE;
    UpgradeSkill_Button& row = SkillRow(skill);
    // The first level is priced as level 1 although the skill is still at 0; once bought, the row
    // shows the price for level 2.
    const BigInteger price = GameFormulas::GetUpgradeCost(1, Gen("SuperiorStrike"), 1);
    EXPECT_EQ(row.upgradeCost, price);
    // The five extra coins prove that exactly the price is taken, and they are too few for the
    // second level tried at the end.
    SetMoney(price + BigInteger(5));
    Click(row.upgradeBtn.Get());

    EXPECT_EQ(Money(), BigInteger(5));
    EXPECT_EQ(Skills().superiorStrikeLevel, 1);
    EXPECT_EQ(row.skillLevel->text, "1");
    EXPECT_EQ(row.upgradeCost, GameFormulas::GetUpgradeCost(2, Gen("SuperiorStrike"), 1));
    EXPECT_EQ(row.skillDesc->text, "One big slash based on 350% tap damage");
    Skill_Button& bar = BarButton(skill);
    EXPECT_FALSE(bar.skillBtn->interactable) << "the chain plays first";
    EXPECT_TRUE(bar.lockGO->activeSelf());
    EXPECT_TRUE(bar.lockAnim->IsInState("ChainFX"));
    Seconds(1.0);
    EXPECT_TRUE(bar.skillBtn->interactable);
    EXPECT_FALSE(bar.lockGO->activeSelf());
    EXPECT_EQ(bar.duration->fillAmount, 1);

    // A second level is refused without the gold and changes nothing.
    Click(row.upgradeBtn.Get());
    EXPECT_EQ(Skills().superiorStrikeLevel, 1);
    EXPECT_EQ(Money(), BigInteger(5));
}

TEST_F(SkillsScenario, BullsEyeAtLevelTwoMultipliesTapDamageWhileItRuns) {
    Learn(ULVOSkill::BULLS_EYE, 2);
    // Mastery and damage are set as a pair so that they agree. The hero needs more than the
    // starting damage of 1, since 1 * 25/16 rounds down to 1 and the boost would not show.
    Ulvo().slashMastery = 64;
    Ulvo().damage = GameFormulas::GetHeroCalculatedDamage(64);
    const BigInteger base = Ulvo().damage;
    PressKey(Key::Digit2);
    ASSERT_TRUE(Skills().bullsEye);
    // The expected value is computed as an exact fraction and rounded down once, so large damage
    // loses no digits to floating point. A base of 64 would give 100, and 65 would give 101 from
    // 101.5625.
    EXPECT_EQ(Ulvo().damage, (Rational(base) * Rational(BigInteger(25), BigInteger(16))).Floor());
    EXPECT_EQ(Page().damageText->text, BigIntPostfix::ShortForm(Ulvo().damage));
    ResourceManager& registry = Registry();
    EXPECT_TRUE(registry.ulvo->auraBuffs->bullsEyeEffect->activeSelf());
    Seconds(30.2);
    EXPECT_FALSE(Skills().bullsEye);
    EXPECT_EQ(Ulvo().damage, base);
    EXPECT_FALSE(registry.ulvo->auraBuffs->bullsEyeEffect->activeSelf());
    EXPECT_TRUE(BarButton(ULVOSkill::BULLS_EYE).onCooldown);
    EXPECT_EQ(BarButton(ULVOSkill::BULLS_EYE).cooldownDuration, SkillManager::BULLS_EYE_COOLDOWN);
}

TEST_F(SkillsScenario, SuperiorStrikeThatKillsTheBossIsABossKill) {
    Learn(ULVOSkill::SUPERIOR_STRIKE, 1);
    Game().GetBoss(0);
    // The boss does not have to be there as soon as GetBoss returns, so the test polls for it.
    // Current() is checked for null first because there may be no enemy between two fights.
    ASSERT_TRUE(Until([&] { return Game().bossStart && Current() && Current()->isBoss; }, 5));
    // With one point of health left, the strike is sure to be what ends the fight.
    Current()->health = 1;
    const int32_t level = Game().level;
    PressKey(Key::Digit1);
    ASSERT_TRUE(Skills().superiorStrike);
    ASSERT_TRUE(Until([&] { return Game().level == level + 1; }, 4)) << "the strike ends the fight as a win";
    EXPECT_EQ(Game().bossSession, BossSession::AUTO);
    EXPECT_TRUE(BarButton(ULVOSkill::SUPERIOR_STRIKE).onCooldown);
    EXPECT_EQ(BarButton(ULVOSkill::SUPERIOR_STRIKE).cooldownDuration, SkillManager::SUPERIOR_STRIKE_COOLDOWN);
    // A key for a skill cooling down does nothing.
    PressKey(Key::Digit1);
    EXPECT_FALSE(Skills().superiorStrike);
}

TEST_F(SkillsScenario, DoppelgangerStrikesAtMostOnceAFrame) {
    Learn(ULVOSkill::DOPPELGANGER, 1);
    Enemy* enemy = Current();
    ASSERT_TRUE(enemy);
    // Health is large enough for the enemy to outlive the strikes being counted, so the drop in
    // health divided by one strike's damage gives their number.
    enemy->maxHealth = enemy->health = BigInteger(1000000);
    const BigInteger strike = Skills().ShadowStrikeDamage(Ulvo().damage);
    PressKey(Key::Digit5);
    ASSERT_TRUE(Skills().doppelganger);
    // Slow frames: one strike each, however much time passed.
    loop().RunFrame(0.25);
    const BigInteger before = enemy->health;
    for (int i = 0; i < 3; ++i) loop().RunFrame(0.25);
    // Three frames of 0.25 seconds cover 0.75 seconds, time for seven strikes at ten a second, yet
    // just three may land.
    EXPECT_EQ(before - enemy->health, strike * BigInteger(3));
    // At 60 frames a second: about ten a second.
    const BigInteger start = enemy->health;
    Seconds(1.0);
    const BigInteger dealt = start - enemy->health;
    // Strikes land only on frame boundaries, so the count in one second may fall a little short of
    // ten but must not exceed it.
    EXPECT_GE(dealt, strike * BigInteger(8));
    EXPECT_LE(dealt, strike * BigInteger(10));
    EXPECT_TRUE(Registry().ulvo->doppelganger->gameObject()->activeSelf()) << "the shadow came after the summoning";
    Seconds(25);
    EXPECT_FALSE(Skills().doppelganger);
    EXPECT_FALSE(Registry().ulvo->doppelganger->gameObject()->activeSelf());
}

TEST_F(SkillsScenario, ResetWhileSkillsRunSwitchesTheirEffectsOff) {
    Learn(ULVOSkill::MAKE_IT_RAIN, 1);
    Learn(ULVOSkill::DOPPELGANGER, 2);
    PressKey(Key::Digit3);
    PressKey(Key::Digit5);
    // Three seconds let the summoning finish, so the reset below has a visible shadow to remove.
    Seconds(3);
    UlvoActor& ulvo = *Registry().ulvo.Get();
    ASSERT_TRUE(ulvo.auraBuffs->makeItRainEffect->activeSelf());
    ASSERT_TRUE(ulvo.doppelganger->gameObject()->activeSelf());
    const nlohmann::json running = StateDump::Build()["skills"];
    EXPECT_EQ(running["doppelgangerLevel"], 2);
    EXPECT_EQ(running["makeItRain"]["running"], true);

    Game().ResetProgress();
    // No frame runs between the reset and these checks: flags, effects and buttons must be right
    // as soon as ResetProgress returns.
    EXPECT_FALSE(Skills().makeItRain);
    EXPECT_FALSE(Skills().doppelganger);
    EXPECT_EQ(Skills().doppelgangerLevel, 0);
    EXPECT_FALSE(ulvo.auraBuffs->makeItRainEffect->activeSelf());
    EXPECT_FALSE(ulvo.doppelganger->gameObject()->activeSelf());
    for (ULVOSkill s : {ULVOSkill::MAKE_IT_RAIN, ULVOSkill::DOPPELGANGER}) {
        EXPECT_FALSE(BarButton(s).skillBtn->interactable);
        EXPECT_TRUE(BarButton(s).lockGO->activeSelf());
        EXPECT_EQ(SkillRow(s).skillLevel->text, "0");
    }
    Seconds(1);
    EXPECT_FALSE(ulvo.doppelganger->gameObject()->activeSelf()) << "a summoning under way brings no shadow";
    // The reset clears the timer as well; switching the skill off must not start its cool-down as
    // a normal end would.
    EXPECT_EQ(StateDump::Build()["skills"]["makeItRain"]["cooldownLeft"], 0);
}

// At 540x960 the skill rows lie below the fold, so players expand the menu to buy them; the
// expanded menu hides the skill bar. What happens meanwhile must be there when it comes back.
TEST_F(SkillsScenario, SkillsBoughtAndTimedWhileTheMenuIsFullScreenWorkOnceItFoldsBack) {
    constexpr ULVOSkill kAll[] = {ULVOSkill::SUPERIOR_STRIKE, ULVOSkill::BULLS_EYE, ULVOSkill::MAKE_IT_RAIN,
                                  ULVOSkill::WAR_CRY, ULVOSkill::DOPPELGANGER};
    // Runs parallel to kAll: the key at an index starts the skill at the same index.
    constexpr Key kKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    auto fullScreen = [&](bool on) {
        // ActivateExpander toggles the menu, so it is called only when the state differs from the
        // wanted one.
        if (Menu().IsFullScreen() != on) Menu().ActivateExpander();
        Seconds(0.5);
        ASSERT_EQ(BarButton(ULVOSkill::WAR_CRY).gameObject()->activeInHierarchy(), !on);
    };
    fullScreen(true);
    for (ULVOSkill s : kAll) {
        SetMoney(SkillRow(s).upgradeCost);
        Click(SkillRow(s).upgradeBtn.Get());
        ASSERT_EQ(Skills().Level(s), 1);
    }
    Seconds(1);
    fullScreen(false);
    for (size_t i = 0; i < std::size(kAll); ++i) {
        EXPECT_FALSE(BarButton(kAll[i]).lockGO->activeSelf()) << i;
        PressKey(kKeys[i]);
        EXPECT_TRUE(Skills().Running(kAll[i])) << "key " << i + 1;
    }

    // War cry runs out while the bar is hidden; its cool-down counts on regardless.
    fullScreen(true);
    // The cool-down begins when war cry ends, so waiting its duration plus 40 seconds leaves it 40
    // seconds in. The tolerance of 1 below absorbs the half second spent unfolding the menu and
    // the frames of the key presses.
    Seconds(SkillManager::warCryDuration + 40);
    EXPECT_FALSE(Skills().warCry);
    const float left = StateDump::Build()["skills"]["warCry"]["cooldownLeft"];
    EXPECT_NEAR(left, SkillManager::WAR_CRY_COOLDOWN - 40, 1);
    fullScreen(false);
    Skill_Button& warCry = BarButton(ULVOSkill::WAR_CRY);
    EXPECT_TRUE(warCry.onCooldown);
    // Folding the menu back took another half second, hence 40.5 instead of 40.
    EXPECT_NEAR(warCry.cooldownDuration - warCry.elapsedTime, SkillManager::WAR_CRY_COOLDOWN - 40.5f, 1);
    EXPECT_EQ(warCry.cooldownText->text, Skill_Button::FormatCooldown(warCry.cooldownDuration - warCry.elapsedTime));

    // The superior strike's two-minute cool-down ends while hidden: usable the moment it is shown.
    fullScreen(true);
    Seconds(SkillManager::SUPERIOR_STRIKE_COOLDOWN);
    fullScreen(false);
    Skill_Button& strike = BarButton(ULVOSkill::SUPERIOR_STRIKE);
    EXPECT_FALSE(strike.onCooldown);
    EXPECT_TRUE(strike.skillBtn->interactable);
    EXPECT_FALSE(strike.cooldownText->gameObject()->activeSelf());
    PressKey(Key::Digit1);
    EXPECT_TRUE(Skills().superiorStrike);
}

}  // namespace
}  // namespace ulvo::testing
