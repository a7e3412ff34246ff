/*
 * Carries account progress from a save or a server answer into the running game. Both sources take
 * one form, where the main hero's upgrades are read by their position in COMMON_SLUGS, so FromSave
 * must fill them in that order. Applying stores stage, gold and kills first, then masteries, then
 * skills, and refreshes a page only if it exists, so the game state is set even with no UI.
 */
#include "persistence/account_answer.h"

#include "battle/game_manager.h"
#include "battle/mastery_ulvo.h"
#include "battle/skill_manager.h"
#include "battle/skill_page.h"
#include "battle/skills_ulvo.h"
#include "battle/ulvo_page.h"
#include "battle/upgrade_skill_button.h"
#include "numbers/big_integer.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "persistence/rest_manager.h"
#include "protocol/common_slugs.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {

AccountAnswer AccountAnswer::FromSave(const PlayerProfile& saved) {
    AccountAnswer answer;
    answer.stage = saved.currentLevel;
    answer.coin = RestManager::AsBodyInt(saved.money, "gold");
    answer.highestStage = saved.highestLevel;
    // Skill levels count from one here and from zero in the save, so a saved superiorStrike of 0
    // becomes 1; ApplyProgress takes the 1 off again. The three masteries go over unchanged.
    const int32_t levels[] = {saved.heroSlash,    saved.heroCritical,   saved.heroLuck,   saved.superiorStrike + 1,
                              saved.bullsEye + 1, saved.makeItRain + 1, saved.warCry + 1, saved.doppelganger + 1};
    // The position picks the level, so levels must match COMMON_SLUGS in order and length.
    for (size_t i = 0; i < COMMON_SLUGS.size(); ++i) {
        D_Common common;
        common.slug = std::string(COMMON_SLUGS[i]);
        common.pivot.level = levels[i];
        answer.commons.push_back(std::move(common));
    }
    return answer;
}

void AccountAnswer::ApplyProgress() const {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return;
    game->level = stage;
    Ledger::SetGold(BigInteger(coin));
    game->enemiesKilled = KillsOfWave(wave);
    if (InGameUI_Top* hud = UIManager::Hud()) hud->ChangeEnemyLeftText(game->enemiesKilled, game->enemiesRequired);
    UIManager* ui = UIManager::Instance();
    // A null at one step makes the later pointers null too.
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    UlvoPage* page = menu ? menu->ulvoPage.Get() : nullptr;
    if (game->playerHero) {
        Hero& hero = *game->playerHero;
        // Each mastery is stored before the stat computed from it.
        hero.slashMastery = commons[0].pivot.level;
        hero.damage = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery);
        hero.criticalMastery = commons[1].pivot.level;
        hero.critDmgMultiplier = GameFormulas::GetHeroCritDamageMultiplier(hero.criticalMastery);
        hero.luckMastery = commons[2].pivot.level;
        hero.critChance = GameFormulas::GetHeroCritChance(hero.luckMastery);
        if (page) {
            page->ChangeDamageText(hero.damage);
            page->ChangeDamageUpgradeCostText(hero.slashMastery, 1);
            page->ChangeLevelText(hero.slashMastery);
        }
        if (Mastery_Ulvo* mastery = page ? page->GetMasteryPage() : nullptr) {
            mastery->ChangeCriticalUpgradeCost(hero.criticalMastery, 1);
            mastery->ChangeLuckUpgradeCost(hero.luckMastery, 1);
        }
    }
    SkillManager* skills = SkillManager::Instance();
    // Leaving here also skips the skill page at the end.
    if (!skills) return;
    Skills_Ulvo* skillRows = page ? page->GetSkillSide() : nullptr;
    for (size_t i = FIRST_SKILL; i < COMMON_SLUGS.size(); ++i) {
        const auto skill = static_cast<ULVOSkill>(i - FIRST_SKILL);
        // Stored before its button is reset.
        skills->Level(skill) = commons[i].pivot.level - 1;
        if (skillRows && i - FIRST_SKILL < skillRows->skillButtons.size())
            if (UpgradeSkill_Button* button = skillRows->skillButtons[i - FIRST_SKILL].Get()) button->ResetBtn();
    }
    if (SkillPage* skillPage = menu ? menu->skillPage.Get() : nullptr) skillPage->ReInitSkillBtn();
}

}  // namespace ulvo
