/*
 * Runs the five skills: StartSkill raises a skill's running flag and zeroes its clock, Update
 * ticks the running ones each frame, and FinishSkill ends a skill at its full duration and puts
 * its bar button on cool-down. Three skills work as multipliers that the getters report while they
 * run, SUPERIOR_STRIKE lands one blow at its end, and DOPPELGANGER strikes at intervals
 * throughout. Level, Running and Elapsed map a skill to its own fields, so one path serves all
 * five. The cool-down itself is kept in the button, not here.
 */
#include "battle/skill_manager.h"

#include <fmt/format.h>

#include "battle/buff_effect_ulvo.h"
#include "battle/game_manager.h"
#include "battle/skill_button.h"
#include "battle/skill_dump.h"
#include "battle/skill_page.h"
#include "battle/ulvo_actor.h"
#include "battle/ulvo_page.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "numbers/rational.h"
#include "numbers/single_precision.h"
#include "platform/core/time.h"
#include "platform/haptics/vibration.h"
#include "progression/resource_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/camera_shake.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SkillManager)

void SkillManager::DescribeFields(FieldList<SkillManager>& f) {
    f("superiorStrikeLevel", &SkillManager::superiorStrikeLevel);
    f("bullsEyeLevel", &SkillManager::bullsEyeLevel);
    f("makeItRainLevel", &SkillManager::makeItRainLevel);
    f("warCryLevel", &SkillManager::warCryLevel);
    f("doppelgangerLevel", &SkillManager::doppelgangerLevel);
}

namespace {

// NULL_ is left out, so the loops over this list meet only skills that have a duration and fields
// of their own.
constexpr ULVOSkill kSkills[] = {ULVOSkill::SUPERIOR_STRIKE, ULVOSkill::BULLS_EYE, ULVOSkill::MAKE_IT_RAIN,
                                 ULVOSkill::WAR_CRY, ULVOSkill::DOPPELGANGER};

float Power(float base, int32_t level) { return SinglePrecision::Pow(base, static_cast<float>(level)); }

UlvoActor* Ulvo() {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->ulvo.Get() : nullptr;
}

InGameUI_Bottom* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->gameMenu.Get() : nullptr;
}

void PlaySound(SFX sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sound);
}

}  // namespace

void SkillManager::Awake() {
    Store(this);
    SkillDump::Register();
}

void SkillManager::OnDestroy() { SkillDump::Unregister(); }

// The getters without a level give 1 while the skill is not running, so a caller can multiply by
// them unconditionally.
float SkillManager::GetBullsEyeMultiplier() const { return bullsEye ? Power(BULLS_EYE_BASE, bullsEyeLevel) : 1.0f; }
float SkillManager::GetMakeItRainMultiplier() const {
    return makeItRain ? Power(MAKE_IT_RAIN_BASE, makeItRainLevel) : 1.0f;
}
float SkillManager::GetWarCryMultiplier() const { return warCry ? Power(WAR_CRY_BASE, warCryLevel) : 1.0f; }
// The overloads with a level ignore whether the skill runs and look one level ahead: for level 3
// they give the base to the power of 4, where the running skill gives the power of 3.
float SkillManager::GetBullsEyeMultiplier(int32_t level) { return Power(BULLS_EYE_BASE, level + 1); }
float SkillManager::GetMakeItRainMultiplier(int32_t level) { return Power(MAKE_IT_RAIN_BASE, level + 1); }
float SkillManager::GetWarCryMultiplier(int32_t level) { return Power(WAR_CRY_BASE, level + 1); }

// Returns the live field itself, so callers write through it as well as read.
int32_t& SkillManager::Level(ULVOSkill skill) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: return superiorStrikeLevel;
        case ULVOSkill::BULLS_EYE: return bullsEyeLevel;
        case ULVOSkill::MAKE_IT_RAIN: return makeItRainLevel;
        case ULVOSkill::WAR_CRY: return warCryLevel;
        case ULVOSkill::DOPPELGANGER: return doppelgangerLevel;
        case ULVOSkill::NULL_: break;
    }
    // NULL_ gets a spare field that is zeroed on each call, so whatever is written through the
    // reference does not last.
    scratchLevel_ = 0;
    return scratchLevel_;
}

bool& SkillManager::Running(ULVOSkill skill) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: return superiorStrike;
        case ULVOSkill::BULLS_EYE: return bullsEye;
        case ULVOSkill::MAKE_IT_RAIN: return makeItRain;
        case ULVOSkill::WAR_CRY: return warCry;
        case ULVOSkill::DOPPELGANGER: return doppelganger;
        case ULVOSkill::NULL_: break;
    }
    scratchRunning_ = false;
    return scratchRunning_;
}

float& SkillManager::Elapsed(ULVOSkill skill) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: return elapsedSuperiorStrikeDuration;
        case ULVOSkill::BULLS_EYE: return elapsedBullsEyeDuration;
        case ULVOSkill::MAKE_IT_RAIN: return elapsedMakeItRainDuration;
        case ULVOSkill::WAR_CRY: return elapsedWarCryDuration;
        case ULVOSkill::DOPPELGANGER: return elapsedDoppelgangerDuration;
        case ULVOSkill::NULL_: break;
    }
    scratchElapsed_ = 0;
    return scratchElapsed_;
}

float SkillManager::Duration(ULVOSkill skill) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: return superiorStrikeDuration;
        case ULVOSkill::BULLS_EYE: return bullsEyeDuration;
        case ULVOSkill::MAKE_IT_RAIN: return makeItRainDuration;
        case ULVOSkill::WAR_CRY: return warCryDuration;
        case ULVOSkill::DOPPELGANGER: return doppelgangerDuration;
        case ULVOSkill::NULL_: break;
    }
    // Tick and the button's RefreshLook divide by the duration. Neither does so for NULL_: kSkills
    // leaves it out, and a NULL_ button does not count as learned.
    return 0;
}

float SkillManager::Cooldown(ULVOSkill skill) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: return SUPERIOR_STRIKE_COOLDOWN;
        case ULVOSkill::BULLS_EYE: return BULLS_EYE_COOLDOWN;
        case ULVOSkill::MAKE_IT_RAIN: return MAKE_IT_RAIN_COOLDOWN;
        case ULVOSkill::WAR_CRY: return WAR_CRY_COOLDOWN;
        case ULVOSkill::DOPPELGANGER: return DOPPELGANGER_COOLDOWN;
        case ULVOSkill::NULL_: break;
    }
    return 0;
}

Skill_Button* SkillManager::BarButton(ULVOSkill skill) {
    InGameUI_Bottom* menu = Menu();
    SkillPage* page = menu ? menu->skillPage.Get() : nullptr;
    // The enum's value is the index into the page's list, so the list must keep the enum's order.
    // Without a menu, page or entry the result is null; callers then skip the display and the
    // skill runs all the same.
    const auto index = static_cast<size_t>(skill);
    if (!page || index >= page->skillButtons.size()) return nullptr;
    return page->skillButtons[index].Get();
}

void SkillManager::ShowAura(ULVOSkill skill, bool on) {
    if (UlvoActor* ulvo = Ulvo())
        if (BuffEffect_ULVO* auras = ulvo->auraBuffs.Get()) auras->ActivateEffect(on, skill);
}

void SkillManager::RefreshTapDamage() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerHero) return;
    Hero& hero = *game->playerHero;
    // The tap damage is a stored value, so it is worked out again when BULLS_EYE starts or ends.
    // The callers change the running flag before they call.
    hero.damage = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery);
    if (InGameUI_Bottom* menu = Menu())
        if (UlvoPage* page = menu->ulvoPage.Get()) page->ChangeDamageText(hero.damage);
}

void SkillManager::StartSkill(ULVOSkill skill) {
    bool& running = Running(skill);
    // Starting a running skill again would set its clock back to 0. The cool-down is not checked
    // here; Skill_Button::OnClick does that before it calls.
    if (skill == ULVOSkill::NULL_ || running) return;
    running = true;
    Elapsed(skill) = 0;
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE:
            // Only the animation starts now; the blow falls in FinishSkill when the duration is
            // over.
            if (UlvoActor* ulvo = Ulvo()) ulvo->DriveSuperiorStrikeAnimation();
            break;
        case ULVOSkill::BULLS_EYE:
            ShowAura(skill, true);
            RefreshTapDamage();
            break;
        case ULVOSkill::MAKE_IT_RAIN:
        case ULVOSkill::WAR_CRY: ShowAura(skill, true); break;
        case ULVOSkill::DOPPELGANGER:
            // Counting from 0 puts the first shadow strike a full interval after the start.
            doppelgangerAttackInterval = 0;
            if (UlvoActor* ulvo = Ulvo()) ulvo->DriveDoppelgangerAnimation(true);
            break;
        case ULVOSkill::NULL_: break;
    }
}

void SkillManager::Update() {
    const float dt = Time::deltaTime();
    for (ULVOSkill skill : kSkills)
        if (Running(skill)) Tick(skill, dt);
}

void SkillManager::Tick(ULVOSkill skill, float dt) {
    const float d = Duration(skill);
    float& elapsed = Elapsed(skill);
    elapsed += dt;
    // With 24 of 30 seconds elapsed the fill is 0.2 and the label 6.0. On the last frame the rest
    // can fall below 0: the label stops at 0.0, and FinishSkill then empties the fill through
    // SetCooldown.
    if (Skill_Button* button = BarButton(skill)) button->ShowRunning((d - elapsed) / d, d - elapsed);
    if (skill == ULVOSkill::DOPPELGANGER) {
        doppelgangerAttackInterval += dt;
        // One strike a frame at most, however long the frame was.
        if (doppelgangerAttackInterval >= DOPPELGANGER_ATTACK_INTERVAL) {
            // Time beyond the interval is dropped, not carried over, so the strikes can come
            // slightly further apart than the interval.
            doppelgangerAttackInterval = 0;
            ShadowStrike();
        }
    }
    // Checked last, so a shadow strike due on the final frame still lands.
    if (elapsed >= d) FinishSkill(skill);
}

void SkillManager::FinishSkill(ULVOSkill skill) {
    // Cleared before the effects below, so that RefreshTapDamage runs with the skill already off.
    Running(skill) = false;
    Elapsed(skill) = 0;
    if (Skill_Button* button = BarButton(skill)) {
        // The cool-down counts from the end of the skill, not from the click.
        button->SetCooldown(Cooldown(skill));
        button->ShowActiveFX(false);
    }
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: SuperiorStrike(); break;
        case ULVOSkill::BULLS_EYE:
            ShowAura(skill, false);
            RefreshTapDamage();
            break;
        case ULVOSkill::MAKE_IT_RAIN:
        case ULVOSkill::WAR_CRY: ShowAura(skill, false); break;
        case ULVOSkill::DOPPELGANGER:
            doppelgangerAttackInterval = 0;
            if (UlvoActor* ulvo = Ulvo()) ulvo->DriveDoppelgangerAnimation(false);
            break;
        case ULVOSkill::NULL_: break;
    }
}

BigInteger SkillManager::SuperiorStrikeDamage(const BigInteger& tapDamage) const {
    // The factor grows by a fixed step per level, whereas ShadowStrikeDamage raises a base to the
    // power of the level.
    const float factor =
        superiorStrikeMultiplier + SUPERIOR_STRIKE_LEVEL_STEP * static_cast<float>(superiorStrikeLevel);
    // Multiplied as fractions and rounded down once at the end, so a huge damage is not squeezed
    // through a float: a tap of 7 with a factor of 2.5 gives 17.5, hence 17.
    return (Rational(tapDamage) * Rational::FromSingle(factor)).Floor();
}

BigInteger SkillManager::ShadowStrikeDamage(const BigInteger& tapDamage) const {
    return (Rational(tapDamage) * Rational::FromSingle(Power(DOPPELGANGER_BASE, doppelgangerLevel))).Floor();
}

void SkillManager::SuperiorStrike() {
    GameManager* game = GameManager::Instance();
    // Without a hero the 1 only feeds the number shown on screen, since the enemy is hit only when
    // there is a hero.
    const BigInteger tap = game && game->playerHero ? game->playerHero->damage : BigInteger(1);
    const BigInteger r = SuperiorStrikeDamage(tap);
    Enemy* enemy = game ? game->FightingEnemy() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (enemy && game->playerHero) {
        enemy->health -= r;
        if (enemy->health.Sign() <= 0) {
            ++game->enemiesKilled;
            // Overkill is cut to 0: 40 health less a blow of 100 would be -60. The bar then gets
            // no negative value, and the test for 0 below recognises the kill.
            enemy->health = 0;
        }
        if (InGameUI_Top* hud = ui ? ui->uiGame.Get() : nullptr)
            hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
        if (enemy->health.Sign() == 0) {
            // The bounty is taken while the beaten enemy is still the one in the fight; the calls
            // after it move the game on, and enemy is not used again.
            game->GetBounty();
            if (game->bossSession == BossSession::ON_FIGHT) game->DefeatBoss(1000);
            else game->GetNewEnemy(1000);
        }
    }
    // The number, the vibration, the shake and the sound come even when there was no enemy to hit.
    if (ResourceManager* registry = ResourceManager::Instance()) registry->SpawnSuperiorDamageText(r.ToString());
    Vibration::Peek();
    if (CameraShake* shake = ui ? ui->camShaker.Get() : nullptr) shake->Shake(2);
    PlaySound(SFX::IMPACT_ORGANIC);
}

void SkillManager::ShadowStrike() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->currentEnemy || !game->playerHero) return;
    const BigInteger r = ShadowStrikeDamage(game->playerHero->damage);
    // The damage goes into the game's queue; unlike SuperiorStrike, this method neither lowers the
    // health nor counts a kill.
    game->EnqueueDamage(r);
    if (ResourceManager* registry = ResourceManager::Instance()) registry->SpawnShadowDamageText(r.ToString());
}

void SkillManager::ResetSkills() {
    // Read before the loop clears the flag, to know afterwards whether the tap damage must be
    // worked out again.
    const bool hadBullsEye = bullsEye;
    for (ULVOSkill skill : kSkills) {
        // Stopped directly and not through FinishSkill, which would land a superior strike and
        // start the cool-downs.
        Running(skill) = false;
        Level(skill) = 0;
        Elapsed(skill) = 0;
        ShowAura(skill, false);
        if (Skill_Button* button = BarButton(skill)) button->ResetButton();
    }
    doppelgangerAttackInterval = 0;
    if (UlvoActor* ulvo = Ulvo()) ulvo->DriveDoppelgangerAnimation(false);
    // Comes after the loop, when the flag and the level are already cleared.
    if (hadBullsEye) RefreshTapDamage();
}

}  // namespace ulvo
