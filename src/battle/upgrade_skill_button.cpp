/*
 * Shows one skill's level, effect and next price, and sells that next level for gold. Init ties
 * the button to UpgradeSkill and then fills the row through ResetBtn. ShowLevel is the one place
 * here that sets upgradeCost, which UpgradeSkill charges and Update passes on for the button's
 * affordable state. The level itself is kept by SkillManager, so a change made elsewhere appears
 * only after another ResetBtn.
 */
#include "battle/upgrade_skill_button.h"

#include "battle/skill_manager.h"
#include "battle/skill_page.h"
#include "battle/ulvo_page.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "numbers/single_precision.h"
#include "platform/task/wait_cache.h"
#include "ui/button_courser.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/refusal_notice.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UpgradeSkill_Button)

void UpgradeSkill_Button::DescribeFields(FieldList<UpgradeSkill_Button>& f) {
    f("skillType", &UpgradeSkill_Button::skillType);
    f("upgradeBtn", &UpgradeSkill_Button::upgradeBtn);
    f("skillDesc", &UpgradeSkill_Button::skillDesc);
    f("skillUpgradeCost", &UpgradeSkill_Button::skillUpgradeCost);
    f("skillLevel", &UpgradeSkill_Button::skillLevel);
}

std::string UpgradeSkill_Button::Description(ULVOSkill skill, int32_t level) {
    switch (skill) {
        case ULVOSkill::SUPERIOR_STRIKE: {
            // Level 1 gives (0.5 + 3) × 100 = 350%, and each further level adds 50.
            const float percent = (static_cast<float>(level) * 0.5f + 3.0f) * 100.0f;
            return "One big slash based on " + SinglePrecision::ToText(percent) + "% tap damage";
        }
        case ULVOSkill::BULLS_EYE:
            return "Increase tap damage by " + SinglePrecision::ToText(SkillManager::GetBullsEyeMultiplier(level)) +
                   "x for 30 seconds";
        case ULVOSkill::MAKE_IT_RAIN:
            return "Increase gold gain by " + SinglePrecision::ToText(SkillManager::GetMakeItRainMultiplier(level)) +
                   "x for 30 seconds";
        case ULVOSkill::WAR_CRY:
            return "Increase the heroes' attack by " +
                   SinglePrecision::ToText(SkillManager::GetWarCryMultiplier(level)) + "x for 60 seconds";
        case ULVOSkill::DOPPELGANGER: return "Spawn a shadow that slashes 20 times a second for 25 seconds";
        case ULVOSkill::NULL_: break;
    }
    // Reached by NULL_ and by values outside the enum.
    return "SKILL TYPE IS NULL";
}

int32_t UpgradeSkill_Button::CurrentLevel() const {
    SkillManager* skills = SkillManager::Instance();
    return skills ? skills->Level(skillType) : 0;
}

Task UpgradeSkill_Button::Init() {
    // The handler holds a handle instead of this, so a press after the row is gone does nothing.
    Handle<UpgradeSkill_Button> self = this;
    ButtonCourser::AddFunction(upgradeBtn.Get(), [self] {
        if (UpgradeSkill_Button* b = self.Get()) b->UpgradeSkill();
    });
    RefusalNotice::Attach(upgradeBtn.Get(), std::string(RefusalNotice::NOT_ENOUGH_GOLD));
    co_await WaitCache::FixedUpdate();
    ResetBtn();
}

void UpgradeSkill_Button::ShowLevel(int32_t level) {
    if (const Generator* gen = UlvoPage::FindGenerator(SkillGeneratorName(skillType))) {
        // The price is for the level about to be bought: at level 0 it is the initial cost, at
        // level 3 it is initial × coefficient^3.
        upgradeCost = GameFormulas::GetUpgradeCost(level + 1, *gen, 1);
        if (Text* label = skillUpgradeCost.Get()) label->text = BigIntPostfix::ShortForm(upgradeCost);
    }
    if (Text* label = skillLevel.Get()) label->text = std::to_string(level);
    if (Text* label = skillDesc.Get()) label->text = Description(skillType, level);
}

void UpgradeSkill_Button::ResetBtn() { ShowLevel(CurrentLevel()); }

void UpgradeSkill_Button::UpgradeSkill() {
    SkillManager* skills = SkillManager::Instance();
    // These refusals come before Spend, so no gold is taken for a skill that cannot be levelled.
    if (!skills || skillType == ULVOSkill::NULL_ || !UlvoPage::FindGenerator(SkillGeneratorName(skillType))) return;
    if (!UlvoPage::Spend(upgradeCost)) return;
    // A reference, so the increment below changes the manager's own level.
    int32_t& level = skills->Level(skillType);
    // Tested before the increment, since 0 marks a skill not yet learned.
    if (level == 0) {
        UIManager* ui = UIManager::Instance();
        InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
        if (SkillPage* page = menu ? menu->skillPage.Get() : nullptr) page->UnlockSkill(skillType);
    }
    ++level;
    ShowLevel(level);
    // A maximum-mode count depends on the gold held, which this purchase may have lowered.
    if (GameFormulas::onMaxBuy) UlvoPage::RepriceRowsForGoldLeft();
}

void UpgradeSkill_Button::Update() { UlvoPage::ShowAffordable(upgradeBtn.Get(), upgradeCost); }

}  // namespace ulvo
