/*
 * Builds the skills and buy-amount sections of the state dump. Register hands over callbacks that
 * look up the live values when they run; levels and running flags come from SkillManager,
 * cool-downs from the skill bar's buttons.
 */
#include "battle/skill_dump.h"

#include <nlohmann/json.hpp>

#include "battle/skill_button.h"
#include "battle/skill_manager.h"
#include "battle/skill_page.h"
#include "numbers/game_formulas.h"
#include "platform/core/state_dump.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// Paired by index with kKeys, so both lists must keep the same order and length.
constexpr ULVOSkill kSkills[] = {ULVOSkill::SUPERIOR_STRIKE, ULVOSkill::BULLS_EYE, ULVOSkill::MAKE_IT_RAIN,
                                 ULVOSkill::WAR_CRY, ULVOSkill::DOPPELGANGER};
constexpr const char* kKeys[] = {"superiorStrike", "bullsEye", "makeItRain", "warCry", "doppelganger"};

float CooldownLeft(ULVOSkill skill) {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    SkillPage* page = menu ? menu->skillPage.Get() : nullptr;
    Skill_Button* button = page ? page->ButtonFor(skill) : nullptr;
    // A missing link in the UI chain reads as no cool-down.
    return button ? button->CooldownLeft() : 0.0f;
}

nlohmann::json Skills() {
    SkillManager* skills = SkillManager::Instance();
    // Without a manager the section is JSON null, not an empty object.
    if (!skills) return nullptr;
    nlohmann::json j;
    for (size_t i = 0; i < std::size(kSkills); ++i) j[std::string(kKeys[i]) + "Level"] = skills->Level(kSkills[i]);
    for (size_t i = 0; i < std::size(kSkills); ++i)
        j[kKeys[i]] = {{"running", skills->Running(kSkills[i])}, {"cooldownLeft", CooldownLeft(kSkills[i])}};
    return j;
}

}  // namespace

void SkillDump::Register() {
    StateDump::AddSection("skills", Skills);
    StateDump::AddSection("buyMultiplier", [] { return nlohmann::json(GameFormulas::buyMultiplier); });
    StateDump::AddSection("onMaxBuy", [] { return nlohmann::json(GameFormulas::onMaxBuy); });
}

void SkillDump::Unregister() {
    // These names must match the ones Register passes to AddSection.
    for (const char* name : {"skills", "buyMultiplier", "onMaxBuy"}) StateDump::RemoveSection(name);
}

}  // namespace ulvo
