#include "persistence/account_answer.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/mastery_ulvo.h"
#include "battle/skill_manager.h"
#include "battle/skill_page.h"
#include "battle/skills_ulvo.h"
#include "battle/ulvo_page.h"
#include "battle/upgrade_skill_button.h"
#include "numbers/big_integer.h"
#include "numbers/game_formulas.h"
#include "numbers/level_bounds.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

constexpr size_t COMMON_COUNT = std::size(AccountAnswer::COMMON_SLUGS);
constexpr size_t CERTIFICATE_COUNT = 2;

std::string OutOf(std::string_view what, int64_t value, const LevelRange& range) {
    return fmt::format("{} {} is outside {}", what, value, range.Describe());
}

bool IsDiamondAmount(const std::string& text) {
    const std::optional<BigInteger> amount = BigInteger::TryParse(text);
    return amount && *amount >= BigInteger(0) && *amount <= BigInteger(INT32_MAX) && amount->ToString() == text;
}

bool IsPointAmount(const std::string& text) {
    const std::optional<BigInteger> amount = BigInteger::TryParse(text);
    return amount && *amount >= BigInteger(0);
}

}  // namespace

std::string AccountAnswer::Problem() const {
    if (commons.size() < COMMON_COUNT)
        return fmt::format("commons holds {} entries, fewer than {}", commons.size(), COMMON_COUNT);
    if (certificates.size() < CERTIFICATE_COUNT)
        return fmt::format("certificates holds {} entries, fewer than {}", certificates.size(), CERTIFICATE_COUNT);
    if (!STAGE_LEVELS.Contains(stage)) return OutOf("stage", stage, STAGE_LEVELS);
    if (wave < 0) return fmt::format("wave {} is negative", wave);
    if (coin < 0) return fmt::format("coin {} is negative", coin);
    for (size_t i = 0; i < COMMON_COUNT; ++i) {
        const int64_t level = commons[i].pivot.level;
        if (i < FIRST_SKILL && !MASTERY_LEVELS.Contains(level)) return OutOf(COMMON_SLUGS[i], level, MASTERY_LEVELS);
        if (i >= FIRST_SKILL && !SKILL_LEVELS.Contains(level - 1))
            return OutOf(std::string(COMMON_SLUGS[i]) + " (held one higher)", level - 1, SKILL_LEVELS);
    }
    for (const D_Hero& hero : heroes) {
        if (!HERO_LEVELS.Contains(hero.pivot.current_level))
            return OutOf("hero " + hero.slug + " level", hero.pivot.current_level, HERO_LEVELS);
        if (!HERO_STARS.Contains(hero.pivot.current_star))
            return OutOf("hero " + hero.slug + " star", hero.pivot.current_star, HERO_STARS);
        if (hero.pivot.current_shard < 0) return "hero " + hero.slug + " has negative shards";
    }
    for (const D_Artifact& artifact : artifacts)
        if (!ARTIFACT_LEVELS.Contains(artifact.pivot.level))
            return OutOf(fmt::format("artifact {} level", artifact.id), artifact.pivot.level, ARTIFACT_LEVELS);
    if (!IsDiamondAmount(certificates[0].pivot.amount))
        return "the diamond balance \"" + certificates[0].pivot.amount + "\" is not a 32-bit decimal amount";
    if (!IsPointAmount(certificates[1].pivot.amount))
        return "the prestige points \"" + certificates[1].pivot.amount + "\" are not a decimal amount";
    return {};
}

void AccountAnswer::ApplyProgress() const {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerData) return;
    game->level = stage;
    game->playerData->money = std::to_string(coin);
    game->enemiesKilled = KillsOfWave(wave);
    InGameUI_Top* hud = UIManager::Hud();
    if (hud) {
        hud->ChangeMoneyText(BigInteger(coin));
        hud->ChangeEnemyLeftText(game->enemiesKilled, game->enemiesRequired);
    }
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    UlvoPage* page = menu ? menu->ulvoPage.Get() : nullptr;
    if (game->playerHero) {
        Hero& hero = *game->playerHero;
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
    if (!skills) return;
    Skills_Ulvo* skillRows = page ? page->GetSkillSide() : nullptr;
    for (size_t i = FIRST_SKILL; i < COMMON_COUNT; ++i) {
        const auto skill = static_cast<ULVOSkill>(i - FIRST_SKILL);
        skills->Level(skill) = commons[i].pivot.level - 1;
        if (skillRows && i - FIRST_SKILL < skillRows->skillButtons.size())
            if (UpgradeSkill_Button* button = skillRows->skillButtons[i - FIRST_SKILL].Get()) button->ResetBtn();
    }
    if (SkillPage* skillPage = menu ? menu->skillPage.Get() : nullptr) skillPage->ReInitSkillBtn();
}

}  // namespace ulvo
