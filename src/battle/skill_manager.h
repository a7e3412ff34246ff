// The main hero's five skills: their levels, which of them run, their timers and their effects.
#pragma once

#include <cstdint>

#include "battle/ulvo_skill.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"

namespace ulvo {

class Skill_Button;

class SkillManager : public Component, public SceneSingleton<SkillManager> {
    ULVO_COMPONENT(SkillManager)
public:
    // Running times, seconds.
    static constexpr float superiorStrikeDuration = 1.2f;
    static constexpr float bullsEyeDuration = 30;
    static constexpr float makeItRainDuration = 30;
    static constexpr float warCryDuration = 60;
    static constexpr float doppelgangerDuration = 25;
    // Cool-downs after each skill ends, seconds.
    static constexpr float SUPERIOR_STRIKE_COOLDOWN = 120;
    static constexpr float BULLS_EYE_COOLDOWN = 600;
    static constexpr float MAKE_IT_RAIN_COOLDOWN = 1200;
    static constexpr float WAR_CRY_COOLDOWN = 2100;
    static constexpr float DOPPELGANGER_COOLDOWN = 3000;
    // Bases of the per-level multipliers.
    static constexpr float superiorStrikeMultiplier = 3.0f;
    static constexpr float SUPERIOR_STRIKE_LEVEL_STEP = 0.5f;
    static constexpr float BULLS_EYE_BASE = 1.25f;
    static constexpr float MAKE_IT_RAIN_BASE = 1.3f;
    static constexpr float WAR_CRY_BASE = 1.6f;
    static constexpr float DOPPELGANGER_BASE = 1.4f;
    // Seconds between two strikes of the shadow.
    static constexpr float DOPPELGANGER_ATTACK_INTERVAL = 0.1f;

    bool superiorStrike = false, bullsEye = false, makeItRain = false, warCry = false, doppelganger = false;
    int32_t superiorStrikeLevel = 0, bullsEyeLevel = 0, makeItRainLevel = 0, warCryLevel = 0, doppelgangerLevel = 0;
    float elapsedSuperiorStrikeDuration = 0, elapsedBullsEyeDuration = 0, elapsedMakeItRainDuration = 0,
          elapsedWarCryDuration = 0, elapsedDoppelgangerDuration = 0;
    float doppelgangerAttackInterval = 0;  // seconds since the shadow's last strike

    static void DescribeFields(FieldList<SkillManager>& fields);

    // Multipliers the balance formulas read: the skill's base ^ level while it runs, otherwise 1.
    float GetBullsEyeMultiplier() const;
    float GetMakeItRainMultiplier() const;
    float GetWarCryMultiplier() const;
    // The same bases ^ (level + 1): the value one level up, for descriptions.
    static float GetBullsEyeMultiplier(int32_t level);
    static float GetMakeItRainMultiplier(int32_t level);
    static float GetWarCryMultiplier(int32_t level);

    // Per-skill access; NULL_ reads a scratch value that nothing uses.
    int32_t& Level(ULVOSkill skill);
    bool& Running(ULVOSkill skill);
    float& Elapsed(ULVOSkill skill);
    int32_t Level(ULVOSkill skill) const { return const_cast<SkillManager*>(this)->Level(skill); }
    bool Running(ULVOSkill skill) const { return const_cast<SkillManager*>(this)->Running(skill); }
    float Elapsed(ULVOSkill skill) const { return const_cast<SkillManager*>(this)->Elapsed(skill); }
    static float Duration(ULVOSkill skill);
    static float Cooldown(ULVOSkill skill);

    // Sets the running flag and starts the skill's effect (strike animation, aura or summoning);
    // nothing when it already runs. The skill bar's buttons call it after their own checks.
    void StartSkill(ULVOSkill skill);
    // Back to no skill learned: flags, levels, timers and the skill bar's buttons; the auras and the
    // shadow are switched off too.
    void ResetSkills();

    // The superior strike's hit (at the end of its running time) and one strike of the shadow.
    void SuperiorStrike();
    void ShadowStrike();
    // Tap damage × (3 + 0.5 × level), whole part.
    BigInteger SuperiorStrikeDamage(const BigInteger& tapDamage) const;
    // Tap damage × 1.4 ^ level, whole part.
    BigInteger ShadowStrikeDamage(const BigInteger& tapDamage) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    int UpdateOrder() const override { return -60; }  // after the battle loop, before the heroes

private:
    void Tick(ULVOSkill skill, float dt);
    void FinishSkill(ULVOSkill skill);
    void ShowAura(ULVOSkill skill, bool on);
    // The hero's tap damage follows the bulls-eye multiplier as the skill starts and ends.
    void RefreshTapDamage();
    static Skill_Button* BarButton(ULVOSkill skill);

    int32_t scratchLevel_ = 0;
    bool scratchRunning_ = false;
    float scratchElapsed_ = 0;
};

}  // namespace ulvo
