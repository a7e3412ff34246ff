/*
 * Decides what a simulated player buys next and when it is ready to face a boss, reading the live
 * game through its singletons. Candidate purchases become offers with a price and the log10 of the
 * damage per second they add, and pickers then choose among them by value or by price.
 * NextPurchase ties this together: it tries skills and free summons first, then follows the chosen
 * strategy. It returns one move or nothing and does not carry the move out, so every call judges
 * the state as it then is.
 */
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
#include "tool_command.h"

namespace ulvo::tool {
namespace {

// Minus infinity is log10 of zero, so it compares below any real gain and stays minus infinity
// when finite logarithms are added.
constexpr double NO_GAIN = -std::numeric_limits<double>::infinity();

// A purchase on offer: what it costs and log10 of the damage per second it adds.
struct Offer {
    PlayerMove move;
    BigInteger price;
    double logGain = NO_GAIN;
};

// A move without a price yields no offer, so callers must test the result before they use it.
std::optional<Offer> Priced(const PlayerMove& move, double logGain = NO_GAIN) {
    std::optional<BigInteger> price = move.Price();
    if (!price) return std::nullopt;
    return Offer{move, std::move(*price), logGain};
}

// The expected damage of one tap relative to a normal tap: critical hits multiply it.
double CritFactor(float critChance, float critDmgMultiplier) {
    // The multiplier is a percentage on top of the normal hit, taken in whole hundreds. A
    // multiplier of 200 makes a critical hit worth 2 + 1 = 3 taps; at a 10 % chance the factor is
    // 1 + 0.1 * 2 = 1.2.
    const double critical = static_cast<double>(SinglePrecision::WholePart(critDmgMultiplier / 100.0f).ToInt64()) + 1.0;
    const double chance = std::clamp(static_cast<double>(critChance) / 100.0, 0.0, 1.0);
    return 1.0 + chance * (critical - 1.0);
}

// The main hero's three rows, each with the tap damage per second one more level adds.
std::vector<Offer> MainHeroOffers(const Hero& hero, double tapsPerSecond) {
    std::vector<Offer> offers;
    const double factor = CritFactor(hero.critChance, hero.critDmgMultiplier);
    // Sums of logarithms stand for products throughout. A tap rate of 0 gives minus infinity here,
    // which turns the rows into offers without gain.
    const double logTaps = std::log10(tapsPerSecond);
    const BigInteger slashGain = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery + 1) - hero.damage;
    if (auto o = Priced({PlayerMove::Kind::Slash}, Log10(slashGain) + std::log10(factor) + logTaps))
        offers.push_back(std::move(*o));
    const double logTap = Log10(hero.damage) + logTaps;
    // Damage and tap rate stay the same, so the gain is their product times the rise of the
    // factor. That rise can be zero when one more level does not complete another whole hundred;
    // the test below then gives NO_GAIN instead of taking its logarithm.
    const double critGain =
        CritFactor(hero.critChance, GameFormulas::GetHeroCritDamageMultiplier(hero.criticalMastery + 1)) - factor;
    if (auto o = Priced({PlayerMove::Kind::Critical}, critGain > 0 ? logTap + std::log10(critGain) : NO_GAIN))
        offers.push_back(std::move(*o));
    const double luckGain =
        CritFactor(GameFormulas::GetHeroCritChance(hero.luckMastery + 1), hero.critDmgMultiplier) - factor;
    if (auto o = Priced({PlayerMove::Kind::Luck}, luckGain > 0 ? logTap + std::log10(luckGain) : NO_GAIN))
        offers.push_back(std::move(*o));
    return offers;
}

// Every roster hero's card, with the hero damage per second one more level adds.
std::vector<Offer> HeroOffers() {
    std::vector<Offer> offers;
    ResourceManager* registry = ResourceManager::Instance();
    if (!registry) return offers;
    for (const Handle<HeroActor>& handle : registry->activeVarnHeroList) {
        const HeroActor* hero = handle.Get();
        if (!hero) continue;
        const VARNHero& definition = hero->GetHeroProperties();
        const Generator* generator = UlvoPage::FindGenerator(definition.heroName);
        double logGain = NO_GAIN;
        // Without a generator the damage is unknown, and the offer stays in the list with no gain.
        // BestValue passes over it, but FreeSummon and Cheapest can still pick it.
        if (generator) {
            // A hero at level 0 deals no damage yet, so its first level counts in full.
            // Subtracting the logarithm of the interval below turns damage per attack into damage
            // per second.
            const BigInteger gain = GameFormulas::GetHeroDamage(hero->level + 1, *generator, hero->starRating) -
                                    (hero->level > 0 ? hero->Damage() : BigInteger(0));
            logGain = Log10(gain) - std::log10(HeroActor::ATTACK_INTERVAL);
        }
        if (auto o = Priced({PlayerMove::Kind::Hero, ULVOSkill::NULL_, definition.id, definition.rarity}, logGain))
            offers.push_back(std::move(*o));
    }
    return offers;
}

BigInteger Gold() { return UlvoPage::CurrentMoney(); }

// Gold equal to the price is enough. The gold is read at the time of the call, not when the offer
// was made.
bool Affordable(const Offer& offer) { return offer.price <= Gold(); }

// A hero that was unlocked but never summoned costs nothing to bring into battle.
std::optional<PlayerMove> FreeSummon(const std::vector<Offer>& heroes) {
    for (const Offer& o : heroes)
        if (o.price.Sign() == 0) return o.move;
    return std::nullopt;
}

// The first level of a skill not learned yet, when the gold covers it.
std::optional<PlayerMove> SkillToLearn() {
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return std::nullopt;
    // Goes by the order of the enum, not by price. A skill the gold does not cover is passed over,
    // so it does not hold up a cheaper one further on.
    for (int i = 0; i < ULVO_SKILL_COUNT; ++i) {
        const auto skill = static_cast<ULVOSkill>(i);
        if (skills->Level(skill) > 0) continue;
        if (auto o = Priced({PlayerMove::Kind::Skill, skill}); o && Affordable(*o)) return o->move;
    }
    return std::nullopt;
}

// The offer with the most damage per second per gold; it waits for the gold when it costs more.
std::optional<PlayerMove> BestValue(const std::vector<Offer>& offers) {
    const Offer* best = nullptr;
    double bestValue = NO_GAIN;
    for (const Offer& o : offers) {
        // Free offers are left out because their price has no finite logarithm; FreeSummon deals
        // with those.
        if (o.logGain == NO_GAIN || o.price.Sign() <= 0) continue;
        // The logarithm of gain over price. A gain of 1000 for 100000 gold scores 3 - 5 = -2 and
        // loses to a gain of 100 for 1000 gold, which scores 2 - 3 = -1.
        const double value = o.logGain - Log10(o.price);
        if (!best || value > bestValue) best = &o, bestValue = value;
    }
    // When the best offer is too dear the answer is nothing, not the second best, so that the gold
    // can build up.
    if (best && Affordable(*best)) return best->move;
    return std::nullopt;
}

// The cheapest offer when the gold covers it.
std::optional<PlayerMove> Cheapest(const std::vector<Offer>& offers) {
    const Offer* cheapest = nullptr;
    for (const Offer& o : offers)
        if (!cheapest || o.price < cheapest->price) cheapest = &o;
    // If the gold does not cover the cheapest offer, it covers none of the others either.
    if (cheapest && Affordable(*cheapest)) return cheapest->move;
    return std::nullopt;
}

// The main hero's rows come first in the joined list, and BestValue keeps the earlier of two equal
// offers, so they win ties.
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
    // Points that cover the price are not enough: the roll's button must also exist and accept a
    // press.
    if (!price || !button || !button->interactable || *price > Ledger::PrestigePoints()) return std::nullopt;
    return roll;
}

}  // namespace

// Ready means that the estimated damage over the boss's time limit reaches its health. Once the
// wait reaches BOSS_PATIENCE the answer is yes whatever the damage, but without a game or a main
// hero it stays no.
bool ReadyForBoss(const SpendingHabits& habits, double secondsWaiting) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerHero) return false;
    if (secondsWaiting >= BOSS_PATIENCE) return true;
    const Hero& hero = *game->playerHero;
    // The tiny lower bound keeps the logarithm finite for a player who does not tap, leaving the
    // heroes to decide the sum.
    double logDps = Log10(hero.damage) + std::log10(std::max(habits.tapsPerSecond, 1e-9) *
                                                    CritFactor(hero.critChance, hero.critDmgMultiplier));
    if (ResourceManager* registry = ResourceManager::Instance())
        for (const Handle<HeroActor>& handle : registry->activeVarnHeroList)
            if (const HeroActor* h = handle.Get(); h && h->level > 0) {
                const double logHero = Log10(h->Damage()) - std::log10(HeroActor::ATTACK_INTERVAL);
                // log10(10^a + 10^b) without leaving the logarithms.
                const double high = std::max(logDps, logHero), low = std::min(logDps, logHero);
                // Two equal values of 3 give 3 + log10(2), about 3.3. A low value of minus
                // infinity is handled apart, because if both were so their difference would not be
                // a number.
                logDps = low == NO_GAIN ? high : high + std::log10(1 + std::pow(10, low - high));
            }
    const BigInteger bossHealth = GameFormulas::GetEnemyHealth(game->level, true);
    // Adding logarithms multiplies damage per second by seconds. With 10000 per second and 30 s
    // the sum is about 5.48, enough for a health of 100000 (5) but not for 1000000 (6).
    return logDps + std::log10(game->bossTime) >= Log10(bossHealth);
}

SimStrategy SimStrategy::Parse(const std::string& text) {
    if (text == "slash-only") return {Kind::SlashOnly};
    if (text == "greedy") return {Kind::Greedy};
    if (text == "heroes-first") return {Kind::HeroesFirst};
    for (const std::string prefix : {"prestige-at ", "prestige-at="}) {
        if (text.rfind(prefix, 0) != 0) continue;
        // Parsed as a big integer so that a number of any length reaches the range check; the
        // upper bound then guarantees that the cast to int32_t below fits.
        const auto stage = BigInteger::TryParse(text.substr(prefix.size()));
        if (!stage || *stage < UlvoPage::PRESTIGE_LEVEL || *stage > BigInteger(1'000'000)) {
            throw ToolError(
                fmt::format("prestige-at needs a stage from {} to 1000000: \"{}\"", UlvoPage::PRESTIGE_LEVEL, text));
        }
        return {Kind::PrestigeAt, static_cast<int32_t>(stage->ToInt64())};
    }
    throw ToolError(
        fmt::format("no strategy \"{}\" (strategies: slash-only, greedy, heroes-first, prestige-at N)", text));
}

// Gives the spelling that Parse accepts, so a name can be read back into the same strategy.
std::string SimStrategy::Name() const {
    switch (kind) {
        case Kind::SlashOnly: return "slash-only";
        case Kind::Greedy: return "greedy";
        case Kind::HeroesFirst: return "heroes-first";
        case Kind::PrestigeAt: return fmt::format("prestige-at {}", prestigeStage);
    }
    return {};
}

std::optional<PlayerMove> NextPurchase(const SimStrategy& strategy, const SpendingHabits& habits) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->playerHero) return std::nullopt;
    const Hero& hero = *game->playerHero;
    // Returns before skills and summons are considered, so this strategy ignores the skills habit
    // too.
    if (strategy.kind == SimStrategy::Kind::SlashOnly) return SlashWhenAffordable();
    if (habits.skills)
        if (auto learn = SkillToLearn()) return learn;
    const std::vector<Offer> heroes = HeroOffers();
    // Has to come before the strategies that use BestValue, which skips free offers and would
    // leave the hero unsummoned.
    if (auto summon = FreeSummon(heroes)) return summon;
    switch (strategy.kind) {
        case SimStrategy::Kind::HeroesFirst:
            // While any hero is on offer the gold is saved for the cheapest one, and the slash row
            // gets nothing.
            if (!heroes.empty()) return Cheapest(heroes);
            return SlashWhenAffordable();
        case SimStrategy::Kind::PrestigeAt:
            // At the target stage prestige goes ahead of artifacts and upgrades. Below it,
            // prestige points are spent first, and gold goes by best value.
            if (game->level >= strategy.prestigeStage) return PlayerMove{PlayerMove::Kind::Prestige};
            if (auto roll = ArtifactRoll()) return roll;
            return GreedyPurchase(hero, habits, heroes);
        default: return GreedyPurchase(hero, habits, heroes);
    }
}

}  // namespace ulvo::tool
