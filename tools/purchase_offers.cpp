/*
 * Turns the moves a player can pay for into offers, each a price with the log10 of the damage per
 * second it adds, and picks among them. The main hero's and the heroes' offers take their prices
 * from Priced and their gains from the damage helpers, which work in log10 because damage is a big
 * integer. BestValue then ranks the offers by gain per price, while FreeSummon takes those that
 * cost nothing.
 */
#include "purchase_offers.h"

#include <algorithm>
#include <cmath>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "battle/ulvo_page.h"
#include "log_scale.h"
#include "numbers/game_formulas.h"
#include "progression/resource_manager.h"

namespace ulvo::tool {

std::optional<Offer> Priced(const PlayerMove& move, double logGain) {
    std::optional<BigInteger> price = move.Price();
    if (!price) return std::nullopt;
    return Offer{move, std::move(*price), logGain};
}

// Adds two numbers given as log10 without leaving the log scale: 3 and 2 (1000 and 100) give 3 +
// log10(1.1), about 3.041. NO_GAIN counts as zero, so it can start a running sum.
double LogSum(double a, double b) {
    const double high = std::max(a, b), low = std::min(a, b);
    return low == NO_GAIN ? high : high + std::log10(1 + std::pow(10, low - high));
}

// The average damage of a tap in plain taps. A chance of 20 and a multiplier of 250 give
// floor(2.5) + 1 = 3 and 1 + 0.2 * 2 = 1.4; a multiplier of 260 gives the same.
double CritFactor(float critChance, float critDmgMultiplier) {
    // A critical tap deals the whole part of the multiplier's hundredths, plus one, times a tap.
    const double critical = std::floor(static_cast<double>(critDmgMultiplier / 100.0f)) + 1.0;
    const double chance = std::clamp(static_cast<double>(critChance) / 100.0, 0.0, 1.0);
    return 1.0 + chance * (critical - 1.0);
}

double LogTapDps(const Hero& hero, double tapsPerSecond) {
    // The tiny floor keeps the logarithm finite when the player does not tap at all.
    return Log10(hero.damage) +
           std::log10(std::max(tapsPerSecond, 1e-9) * CritFactor(hero.critChance, hero.critDmgMultiplier));
}

double AttackSeconds(const HeroActor& hero, bool trueCycle) {
    if (!trueCycle) return HeroActor::ATTACK_INTERVAL;
    const double clip = hero.attackClip ? hero.attackClip->length : 0;
    // A shot flies 0.8 s after the strike's moment (0.3 s before the clip's end); a blow lands 0.3 s after it.
    return HeroActor::ATTACK_INTERVAL + clip + (hero.shotParticle ? 0.5 : 0.0);
}

double LogHeroDps(bool trueCycle) {
    double logDps = NO_GAIN;
    if (ResourceManager* registry = ResourceManager::Instance())
        for (const Handle<HeroActor>& handle : registry->activeVarnHeroList)
            if (const HeroActor* h = handle.Get(); h && h->level > 0)
                logDps = LogSum(logDps, Log10(h->Damage()) - std::log10(AttackSeconds(*h, trueCycle)));
    return logDps;
}

std::vector<Offer> MainHeroOffers(const Hero& hero, double tapsPerSecond) {
    std::vector<Offer> offers;
    const double factor = CritFactor(hero.critChance, hero.critDmgMultiplier);
    const double logTaps = std::log10(tapsPerSecond);
    const BigInteger slashGain = GameFormulas::GetHeroCalculatedDamage(hero.slashMastery + 1) - hero.damage;
    if (auto o = Priced({PlayerMove::Kind::Slash}, Log10(slashGain) + std::log10(factor) + logTaps))
        offers.push_back(std::move(*o));
    const double logTap = Log10(hero.damage) + logTaps;
    const double critGain =
        CritFactor(hero.critChance, GameFormulas::GetHeroCritDamageMultiplier(hero.criticalMastery + 1)) - factor;
    // Most steps within a hundred of the multiplier gain nothing, and the logarithm needs a
    // positive gain. GoodPlayer rates this offer anew by looking further levels ahead.
    if (auto o = Priced({PlayerMove::Kind::Critical}, critGain > 0 ? logTap + std::log10(critGain) : NO_GAIN))
        offers.push_back(std::move(*o));
    const double luckGain =
        CritFactor(GameFormulas::GetHeroCritChance(hero.luckMastery + 1), hero.critDmgMultiplier) - factor;
    if (auto o = Priced({PlayerMove::Kind::Luck}, luckGain > 0 ? logTap + std::log10(luckGain) : NO_GAIN))
        offers.push_back(std::move(*o));
    return offers;
}

std::vector<Offer> HeroOffers(bool trueCycle) {
    std::vector<Offer> offers;
    ResourceManager* registry = ResourceManager::Instance();
    if (!registry) return offers;
    for (const Handle<HeroActor>& handle : registry->activeVarnHeroList) {
        const HeroActor* hero = handle.Get();
        if (!hero) continue;
        const VARNHero& definition = hero->GetHeroProperties();
        const Generator* generator = UlvoPage::FindGenerator(definition.heroName);
        double logGain = NO_GAIN;
        if (generator) {
            // A hero at level 0 deals nothing yet, so its whole first-level damage counts as gain.
            const BigInteger gain = GameFormulas::GetHeroDamage(hero->level + 1, *generator, hero->starRating) -
                                    (hero->level > 0 ? hero->Damage() : BigInteger(0));
            logGain = Log10(gain) - std::log10(AttackSeconds(*hero, trueCycle));
        }
        if (auto o = Priced({PlayerMove::Kind::Hero, ULVOSkill::NULL_, definition.id, definition.rarity}, logGain))
            offers.push_back(std::move(*o));
    }
    return offers;
}

// GoodPlayer restarts its idle clock on these kinds, whether they cost gold or not.
bool IsPurchase(PlayerMove::Kind kind) {
    using Kind = PlayerMove::Kind;
    switch (kind) {
        case Kind::Slash:
        case Kind::Critical:
        case Kind::Luck:
        case Kind::Skill:
        case Kind::Hero:
        case Kind::Artifact:
        case Kind::ArtifactLevel:
        case Kind::Evolve:
        case Kind::Chest: return true;
        default: return false;
    }
}

BigInteger Gold() { return UlvoPage::CurrentMoney(); }

bool Affordable(const Offer& offer) { return offer.price <= Gold(); }

std::optional<PlayerMove> BestValue(const std::vector<Offer>& offers) {
    const Offer* best = nullptr;
    double bestValue = NO_GAIN;
    for (const Offer& o : offers) {
        // A zero price would make the value infinite and beat every other offer.
        if (o.logGain == NO_GAIN || o.price.Sign() <= 0) continue;
        const double value = o.logGain - Log10(o.price);
        if (!best || value > bestValue) best = &o, bestValue = value;
    }
    // When the best offer costs more than the gold held, nothing is bought, not even a cheaper
    // one: this is how the player saves up.
    if (best && Affordable(*best)) return best->move;
    return std::nullopt;
}

std::optional<PlayerMove> FreeSummon(const std::vector<Offer>& heroes) {
    for (const Offer& o : heroes)
        if (o.price.Sign() == 0) return o.move;
    return std::nullopt;
}

}  // namespace ulvo::tool
