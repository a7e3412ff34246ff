// GameFormulas: every balance number of the game (critical hits, tap and hero damage, upgrade
// costs, enemy hit points and gold, prestige points, artifact roll costs).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "numbers/big_integer.h"
#include "numbers/generator.h"
#include "numbers/level_bounds.h"
#include "numbers/rational.h"

namespace ulvo {

// A level or count outside FORMULA_LEVELS: refused rather than computed, since the exact powers
// of a level near 2^31 would take minutes and gigabytes.
class LevelOutOfRangeError : public std::out_of_range {
public:
    LevelOutOfRangeError(std::string_view what, int64_t value);
};

// Stateless apart from the two buy-multiplier fields. Amounts that grow without bound are exact;
// fractional factors arrive as singles and become exact fractions by SinglePrecision::ToRational;
// whole parts are floors taken last. The managers' multipliers are read through BalanceInputs.
// A generator amount that is not a decimal integer throws BigIntegerParseError; a level outside
// FORMULA_LEVELS throws LevelOutOfRangeError.
class GameFormulas {
public:
    // Purchase quantities offered by the buy-multiplier control.
    static constexpr std::array<int32_t, 5> BUYING_MULTIPLIER{1, 10, 25, 50, 100};
    // The quantity currently selected for upgrade purchases; process-wide, never saved.
    static inline int32_t buyMultiplier = 1;
    // True while maximum-purchase mode is selected; process-wide, never saved.
    static inline bool onMaxBuy = false;

    // Critical chance in percent: (artifact critChance + 5) + 1.03 ^ level, in single precision.
    static float GetHeroCritChance(int32_t masteryLevel);
    // Critical damage in percent of a tap: (100 + 1.1 ^ level x 2.5) x artifact critDmgMultiplier.
    static float GetHeroCritDamageMultiplier(int32_t masteryLevel);
    // What a critical tap deals: damage x k + damage, k the whole part of critDmgMultiplier / 100
    // (in single precision) taken exactly as a big integer, so it never wraps.
    static BigInteger GetCriticalTapDamage(const BigInteger& damage, float critDmgMultiplier);
    // Whole product of the "Hero" ownership steps reached at this level (1 without any).
    static BigInteger CheckHeroDamageIncrement(int32_t masteryLevel);
    // Damage of one normal tap; stores the ownership multiplier into the player hero's
    // damageMultiplier.
    static BigInteger GetHeroCalculatedDamage(int32_t masteryLevel);

    // initialCost x coefficient ^ max(level - 1, 0) (x multiple when above 1), never below initialCost.
    static BigInteger GetUpgradeCost(int32_t level, const Generator& gen, int32_t multiple);
    // 0 at level 0, otherwise GetUpgradeCost.
    static BigInteger GetVARNHeroUpgradeCost(int32_t level, const Generator& gen, int32_t multiple);
    // Damage of one attack of a summoned hero, never below initialRevenue.
    static BigInteger GetHeroDamage(int32_t level, const Generator& gen, int32_t starRating);

    // Hit points of the enemy of a stage level; a boss has 10x at multiples of 10, else 5x.
    static BigInteger GetEnemyHealth(int32_t level, bool isBoss);
    // Product of the growing per-level factors (0.001 x k + 1.145) from index to dest; 0 when
    // dest < index, and 0 for an index below 2, which defines no factor.
    static Rational GetEnemyHPProductValue(int32_t index, int32_t dest);
    // Gold dropped by an enemy: maxHp / 25 x make-it-rain multiplier x artifact gold multiplier,
    // at least 3.
    static BigInteger GetEnemyGold(const BigInteger& maxHp);

    // level + level / 2, the quotient cut toward zero.
    static BigInteger GetPrestigePoints(const BigInteger& level);
    // stage / 6 cut toward zero; 1 when that is 0 or less.
    static BigInteger CalculatePrestigePoint(int32_t stage);
    // 0 for loops < 0; otherwise the (loops + 2)th Fibonacci number: 1, 2, 3, 5, 8, ...
    static BigInteger GetFibonacci(int32_t loops);
    // The same values as GetFibonacci.
    static BigInteger GetArtifactDiscoveryCost(int32_t artifactOwned);

private:
    static constexpr float CRITICAL_CHANCE_BASE = 5.0f;
    static constexpr float CRITICAL_INCREMENT_BASE = 1.0f;
    static constexpr float CRITICAL_INCREMENT_COEFFICIENT = 1.03f;
    static constexpr float CRITICAL_DAMAGE_BASE = 100.0f;
    static constexpr float CRITICAL_DAMAGE_INCREMENT_BASE = 2.5f;
    static constexpr float CRITICAL_DAMAGE_COEFFICIENT = 1.1f;
    static constexpr int32_t ENEMY_BASE_HEALTH = 10;
    static constexpr int32_t ENEMY_FIRST_STAGE = 70;
    static constexpr int32_t ENEMY_SECOND_STAGE = 325;
    static constexpr int32_t ENEMY_THIRD_STAGE = 3500;
};

}  // namespace ulvo
