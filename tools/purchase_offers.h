// What the simulated players weigh before they spend: each purchase on offer, what it costs and
// the damage per second it adds, on a logarithmic scale so that numbers of any size compare.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "battle/hero_actor.h"
#include "model/hero.h"
#include "numbers/big_integer.h"
#include "ui/player_move.h"

namespace ulvo::tool {

// log10 of a gain that adds nothing.
inline constexpr double NO_GAIN = -std::numeric_limits<double>::infinity();

// A purchase on offer: what it costs now and log10 of the damage per second it adds.
struct Offer {
    PlayerMove move;
    BigInteger price;
    double logGain = NO_GAIN;
};

// The move with its price as its button shows it; nothing while there is no button.
std::optional<Offer> Priced(const PlayerMove& move, double logGain = NO_GAIN);

// log10(10^a + 10^b), without leaving the logarithms.
double LogSum(double a, double b);

// The expected damage of one tap relative to a normal tap: critical hits multiply it.
double CritFactor(float critChance, float critDmgMultiplier);

// log10 of the main hero's damage per second at this tap rate, critical hits included.
double LogTapDps(const Hero& hero, double tapsPerSecond);
// Seconds between two attacks of a hero: its attack interval, or (trueCycle) its whole attack
// cycle, which adds the attack's animation and the flight of its shot.
double AttackSeconds(const HeroActor& hero, bool trueCycle);
// log10 of the summoned heroes' damage per second.
double LogHeroDps(bool trueCycle = false);

// The main hero's three rows, each with the tap damage per second one more level adds.
std::vector<Offer> MainHeroOffers(const Hero& hero, double tapsPerSecond);
// Every roster hero's card, with the hero damage per second one more level adds.
std::vector<Offer> HeroOffers(bool trueCycle = false);

// Whether the move spends something: gold, prestige points, diamonds or shards.
bool IsPurchase(PlayerMove::Kind kind);

// The player's gold.
BigInteger Gold();
bool Affordable(const Offer& offer);

// The offer with the most damage per second per gold, when the gold covers it; nothing while the
// player saves up for it.
std::optional<PlayerMove> BestValue(const std::vector<Offer>& offers);
// A hero that was unlocked but never summoned costs nothing to bring into battle.
std::optional<PlayerMove> FreeSummon(const std::vector<Offer>& heroes);

}  // namespace ulvo::tool
