#include "sim_strategy.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "battle/ulvo_page.h"
#include "log_scale.h"
#include "numbers/game_formulas.h"
#include "numbers/single_precision.h"
#include "persistence/ledger.h"
#include "progression/resource_manager.h"
#include "purchase_offers.h"
#include "tool_command.h"

namespace ulvo::tool {
namespace {

// The first level of a skill not learned yet, when the gold covers it.
std::optional<PlayerMove> SkillToLearn() {
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return std::nullopt;
    for (int i = 0; i < ULVO_SKILL_COUNT; ++i) {
        const auto skill = static_cast<ULVOSkill>(i);
        if (skills->Level(skill) > 0) continue;
        if (auto o = Priced({PlayerMove::Kind::Skill, skill}); o && Affordable(*o)) return o->move;
    }
    return std::nullopt;
}

// The cheapest offer when the gold covers it.
std::optional<PlayerMove> Cheapest(const std::vector<Offer>& offers) {
    const Offer* cheapest = nullptr;
    for (const Offer& o : offers)
        if (!cheapest || o.price < cheapest->price) cheapest = &o;
    if (cheapest && Affordable(*cheapest)) return cheapest->move;
    return std::nullopt;
}

std::optional<PlayerMove> GreedyPurchase(const Hero& hero, const SpendingHabits& habits,
                                         const std::vector<Offer>& heroes) {
    std::vector<Offer> offers = MainHeroOffers(hero, habits.tapsPerSecond);
    offers.insert(offers.end(), heroes.begin(), heroes.end());
    return BestValue(offers);
}

std::optional<PlayerMove> SlashWhenAffordable() {
    auto slash = Priced({PlayerMove::Kind::Slash});
    return slash && Affordable(*slash) ? std::optional(slash->move) : std::nullopt;
}

// After a prestige the points buy artifacts while they cover the roll.
std::optional<PlayerMove> ArtifactRoll() {
    const PlayerMove roll{PlayerMove::Kind::Artifact};
    const std::optional<BigInteger> price = roll.Price();
    Button* button = roll.FindButton();
    if (!price || !button || !button->interactable || *price > Ledger::PrestigePoints()) return std::nullopt;
    return roll;
}

}  // namespace

bool ReadyForBoss(const SpendingHabits& habits, double secondsWaiting) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerHero) return false;
    if (secondsWaiting >= BOSS_PATIENCE) return true;
    const double logDps = LogSum(LogTapDps(*game->playerHero, habits.tapsPerSecond), LogHeroDps());
    const BigInteger bossHealth = GameFormulas::GetEnemyHealth(game->level, true);
    return logDps + std::log10(game->bossTime) >= Log10(bossHealth);
}

SimStrategy SimStrategy::Parse(const std::string& text) {
    if (text == "slash-only") return {Kind::SlashOnly};
    if (text == "greedy") return {Kind::Greedy};
    if (text == "heroes-first") return {Kind::HeroesFirst};
    if (text == "player") return {Kind::Player};
    for (const std::string prefix : {"prestige-at ", "prestige-at="}) {
        if (text.rfind(prefix, 0) != 0) continue;
        const auto stage = BigInteger::TryParse(text.substr(prefix.size()));
        if (!stage || *stage < UlvoPage::PRESTIGE_LEVEL || *stage > BigInteger(1'000'000)) {
            throw ToolError(
                fmt::format("prestige-at needs a stage from {} to 1000000: \"{}\"", UlvoPage::PRESTIGE_LEVEL, text));
        }
        return {Kind::PrestigeAt, static_cast<int32_t>(stage->ToInt64())};
    }
    throw ToolError(
        fmt::format("no strategy \"{}\" (strategies: slash-only, greedy, heroes-first, prestige-at N, player)", text));
}

std::string SimStrategy::Name() const {
    switch (kind) {
        case Kind::SlashOnly: return "slash-only";
        case Kind::Greedy: return "greedy";
        case Kind::HeroesFirst: return "heroes-first";
        case Kind::PrestigeAt: return fmt::format("prestige-at {}", prestigeStage);
        case Kind::Player: return "player";
    }
    return {};
}

std::optional<PlayerMove> NextPurchase(const SimStrategy& strategy, const SpendingHabits& habits) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerHero) return std::nullopt;
    const Hero& hero = *game->playerHero;
    if (strategy.kind == SimStrategy::Kind::Player) return std::nullopt;
    if (strategy.kind == SimStrategy::Kind::SlashOnly) return SlashWhenAffordable();
    if (habits.skills)
        if (auto learn = SkillToLearn()) return learn;
    const std::vector<Offer> heroes = HeroOffers();
    if (auto summon = FreeSummon(heroes)) return summon;
    switch (strategy.kind) {
        case SimStrategy::Kind::HeroesFirst:
            if (!heroes.empty()) return Cheapest(heroes);
            return SlashWhenAffordable();
        case SimStrategy::Kind::PrestigeAt:
            if (game->level >= strategy.prestigeStage) return PlayerMove{PlayerMove::Kind::Prestige};
            if (auto roll = ArtifactRoll()) return roll;
            return GreedyPurchase(hero, habits, heroes);
        default: return GreedyPurchase(hero, habits, heroes);
    }
}

}  // namespace ulvo::tool
