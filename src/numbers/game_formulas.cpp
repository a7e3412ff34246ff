// GameFormulas: the balance formulas.
//
// Sections: 1. exact helpers (an unreduced fraction for the long products)
//           2. main hero: critical chance and damage, tap damage
//           3. upgrade costs and summoned-hero damage
//           4. enemy hit points (four bands, the growing product) and gold
//           5. prestige points and Fibonacci costs
#include "numbers/game_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "numbers/balance_inputs.h"
#include "numbers/single_precision.h"

namespace ulvo {
namespace {

// ---- 1. exact helpers --------------------------------------------------------------------------

// num / den, kept unreduced: the long products multiply thousands of small factors, and one
// floor division at the end is far cheaper than a reduction after every step. The value is the
// same exact fraction either way, so the whole part is too.
struct Fraction {
    mpz_class num{1};
    mpz_class den{1};

    void Multiply(const mpq_class& q) {
        num *= q.get_num();
        den *= q.get_den();
    }
    void MultiplyPower(const mpq_class& q, unsigned long exponent) {
        mpz_class p;
        mpz_pow_ui(p.get_mpz_t(), q.get_num_mpz_t(), exponent);
        num *= p;
        mpz_pow_ui(p.get_mpz_t(), q.get_den_mpz_t(), exponent);
        den *= p;
    }
    void MultiplyInteger(const mpz_class& k) { num *= k; }
    void AddInteger(const mpz_class& k) { num += k * den; }
    BigInteger Floor() const {
        mpz_class q;
        mpz_fdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        return BigInteger(std::move(q));
    }
    Rational Reduced() const { return Rational(BigInteger(num), BigInteger(den)); }
};

mpq_class Exact(float v) { return SinglePrecision::ToRational(v).Value(); }

// floor(factor x ratio ^ exponent) for factor > 0 and ratio > 0, exactly.
//
// The exact powers of a long upgrade curve cost tens of microseconds, while the answer has only a
// few hundred digits. So the value is first taken in binary floating point with 160 bits beyond
// its whole part. The pow and the few other steps each lose at most one unit in the last place,
// so the estimate is within 2^-150 of the true value; its floor is certain unless the fraction
// lies within 2^-100 of a whole number, and only then is the exact quotient computed.
BigInteger FloorOfScaledPower(const mpz_class& factor, const mpq_class& ratio, unsigned long exponent) {
    const auto exact = [&] {
        mpz_class num, den;
        mpz_pow_ui(num.get_mpz_t(), ratio.get_num_mpz_t(), exponent);
        mpz_pow_ui(den.get_mpz_t(), ratio.get_den_mpz_t(), exponent);
        num *= factor;
        mpz_tdiv_q(num.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());  // both positive: cut == floor
        return BigInteger(std::move(num));
    };
    if (exponent < 64) return exact();
    const double ratioBits = std::log2(ratio.get_d());
    const double wholeBits =
        static_cast<double>(mpz_sizeinbase(factor.get_mpz_t(), 2)) + ratioBits * static_cast<double>(exponent);
    if (wholeBits < -8.0) return BigInteger(0);
    const auto precision = static_cast<mp_bitcnt_t>(std::max(wholeBits, 0.0) + 160.0);
    mpf_class x(0, precision), whole(0, precision), fraction(0, precision), margin(1, precision);
    mpf_set_q(x.get_mpf_t(), ratio.get_mpq_t());
    mpf_pow_ui(x.get_mpf_t(), x.get_mpf_t(), exponent);
    mpf_class scale(0, precision);
    mpf_set_z(scale.get_mpf_t(), factor.get_mpz_t());
    x *= scale;
    mpf_floor(whole.get_mpf_t(), x.get_mpf_t());
    fraction = x - whole;
    mpf_div_2exp(margin.get_mpf_t(), margin.get_mpf_t(), 100);
    if (fraction < margin || fraction > 1 - margin) return exact();
    mpz_class result;
    mpz_set_f(result.get_mpz_t(), whole.get_mpf_t());
    return BigInteger(std::move(result));
}

BigInteger ParseAmount(const std::string& text) { return BigInteger::Parse(text); }

int32_t RequireLevel(int32_t value, std::string_view what) {
    if (!FORMULA_LEVELS.Contains(value)) throw LevelOutOfRangeError(what, value);
    return value;
}

// ---- 4. helpers of the growing product ---------------------------------------------------------

// k of step a: floor of (a + index - 2) / (index - 1) after conversion to single precision.
int64_t StepK(int64_t a, int64_t index) {
    const Rational q(BigInteger(a + index - 2), BigInteger(index - 1));
    const float single = q.ToSingle();
    return static_cast<int64_t>(std::floor(single));
}

struct StepGroup {
    int64_t k;
    unsigned long count;
};

// The factors' k for a = 1..n, run-length encoded. Every rounding on the way to k is monotone,
// so k never decreases with a: each run is found by checking its exact-arithmetic end (and
// searching only when the conversions move it), with a few dozen conversions instead of n.
std::vector<StepGroup> StepGroups(int64_t index, int64_t n) {
    std::vector<StepGroup> groups;
    int64_t a = 1;
    while (a <= n) {
        const int64_t k = StepK(a, index);
        // Last a of the run if k were the exact floor: (k + 1)(index - 1) - index + 1.
        int64_t end = std::clamp<int64_t>((k + 1) * (index - 1) - index + 1, a, n);
        const bool endHolds = StepK(end, index) == k;
        const bool nextLeaves = end == n || StepK(end + 1, index) != k;
        if (!(endHolds && nextLeaves)) {
            // Binary search for the last a' with StepK(a') == k (monotone in a').
            int64_t lo = a, hi = n;
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo + 1) / 2;
                if (StepK(mid, index) == k) lo = mid;
                else hi = mid - 1;
            }
            end = lo;
        }
        groups.push_back({k, static_cast<unsigned long>(end - a + 1)});
        a = end + 1;
    }
    return groups;
}

// The product of GetEnemyHPProductValue, unreduced; 0 as 0/1.
Fraction EnemyHPProduct(int32_t index, int32_t dest) {
    Fraction product;
    if (index < 2 || dest < index) {
        product.num = 0;
        return product;
    }
    const int64_t n = dest == index ? 1 : static_cast<int64_t>(dest) - index;
    const mpq_class step = Exact(0.001f);
    const mpq_class base = Exact(1.145f);
    for (const StepGroup& group : StepGroups(index, n)) {
        mpq_class factor = step * mpq_class(BigInteger(group.k).Value()) + base;
        factor.canonicalize();
        product.MultiplyPower(factor, group.count);
    }
    return product;
}

int32_t BossFactor(int32_t level) { return level % 10 == 0 ? 10 : 5; }

}  // namespace

LevelOutOfRangeError::LevelOutOfRangeError(std::string_view what, int64_t value)
    : std::out_of_range(std::string(what) + " " + std::to_string(value) +
                        " is outside the levels the formulas accept (" + FORMULA_LEVELS.Describe() + ")") {}

// ---- 2. main hero ------------------------------------------------------------------------------

float GameFormulas::GetHeroCritChance(int32_t masteryLevel) {
    RequireLevel(masteryLevel, "luck mastery level");
    const BalanceInputs& in = BalanceInputs::Current();
    // Each operation is rounded to single on its own, as the reference platform does.
    const float base = in.artifactCritChance() + CRITICAL_CHANCE_BASE;
    const float power = SinglePrecision::Pow(CRITICAL_INCREMENT_COEFFICIENT, static_cast<float>(masteryLevel));
    const float term = CRITICAL_INCREMENT_BASE * power;
    return base + term;
}

float GameFormulas::GetHeroCritDamageMultiplier(int32_t masteryLevel) {
    RequireLevel(masteryLevel, "critical mastery level");
    const BalanceInputs& in = BalanceInputs::Current();
    const float power = SinglePrecision::Pow(CRITICAL_DAMAGE_COEFFICIENT, static_cast<float>(masteryLevel));
    const float term = power * CRITICAL_DAMAGE_INCREMENT_BASE;
    const float sum = CRITICAL_DAMAGE_BASE + term;
    return sum * in.artifactCritDmgMultiplier();
}

BigInteger GameFormulas::GetCriticalTapDamage(const BigInteger& damage, float critDmgMultiplier) {
    return damage * SinglePrecision::WholePart(critDmgMultiplier / 100.0f) + damage;
}

BigInteger GameFormulas::CheckHeroDamageIncrement(int32_t masteryLevel) {
    RequireLevel(masteryLevel, "slash mastery level");
    const OwnershipMultiplier* hero = BalanceInputs::Current().ownershipMultiplier("Hero");
    Rational product(1);
    if (hero != nullptr) {
        // Steps above the level are skipped, not a stop: the list need not be sorted.
        for (const OwnerMultiply& step : hero->multiplierList) {
            if (step.ownedRequirement <= masteryLevel) product *= Rational::FromSingle(step.multiplier);
        }
    }
    return product.Floor();
}

BigInteger GameFormulas::GetHeroCalculatedDamage(int32_t masteryLevel) {
    const BalanceInputs& in = BalanceInputs::Current();
    const BigInteger multiplier = CheckHeroDamageIncrement(masteryLevel);
    if (BigInteger* slot = in.mainHeroDamageMultiplier()) *slot = multiplier;
    Rational r = Rational::FromSingle(in.bullsEyeMultiplier()) * Rational(multiplier * BigInteger(masteryLevel));
    r *= Rational::FromSingle(in.artifactTapDmgMultiplier());
    r *= Rational::FromSingle(in.artifactAllDmgMultiplier());
    return r.Floor();
}

// ---- 3. upgrade costs and summoned-hero damage -------------------------------------------------

BigInteger GameFormulas::GetUpgradeCost(int32_t level, const Generator& gen, int32_t multiple) {
    RequireLevel(level, "upgrade level");
    const BigInteger initial = ParseAmount(gen.initialCost);
    const long exponent = std::max<long>(static_cast<long>(level) - 1, 0);
    const mpq_class coefficient = Exact(gen.coefficient);
    mpz_class factor = initial.Value();
    if (multiple > 1) factor *= multiple;
    BigInteger cost;
    if (sgn(factor) > 0 && sgn(coefficient) > 0) {
        cost = FloorOfScaledPower(factor, coefficient, static_cast<unsigned long>(exponent));
    } else {
        // Content with a negative or zero amount or coefficient: the plain exact path.
        Fraction r;
        r.num = factor;
        r.MultiplyPower(coefficient, static_cast<unsigned long>(exponent));
        cost = r.Floor();
    }
    return cost < initial ? initial : cost;
}

BigInteger GameFormulas::GetVARNHeroUpgradeCost(int32_t level, const Generator& gen, int32_t multiple) {
    if (level == 0) return BigInteger(0);
    return GetUpgradeCost(level, gen, multiple);
}

BigInteger GameFormulas::GetHeroDamage(int32_t level, const Generator& gen, int32_t starRating) {
    RequireLevel(level, "hero level");
    const BalanceInputs& in = BalanceInputs::Current();
    const BigInteger revenue = ParseAmount(gen.initialRevenue);
    // Reached steps add their bonus, in single precision; the first step above the level ends the walk.
    float bonus = 1.0f;
    for (const OwnerMultiply& step : gen.ownershipMultiplier) {
        if (step.ownedRequirement > level) break;
        const float extra = step.multiplier - 1.0f;
        bonus = bonus + extra;
    }
    Rational r = Rational(revenue) * Rational::FromSingle(bonus);
    r *= Rational(level);
    r *= Rational::FromSingle(in.warCryMultiplier());
    r *= Rational::FromSingle(in.artifactHeroDmgMultiplier());
    r *= Rational::FromSingle(in.artifactAllDmgMultiplier());
    if (starRating > 1) {
        const float stars = static_cast<float>(starRating);
        const float reduction = static_cast<float>(starRating - 1) * -0.6f;
        const float factor = stars + reduction;
        r *= Rational::FromSingle(factor);
    }
    BigInteger damage = r.Floor();
    return damage < revenue ? revenue : damage;
}

// ---- 4. enemy hit points and gold --------------------------------------------------------------

Rational GameFormulas::GetEnemyHPProductValue(int32_t index, int32_t dest) {
    RequireLevel(index, "index");
    RequireLevel(dest, "stage level");
    return EnemyHPProduct(index, dest).Reduced();
}

BigInteger GameFormulas::GetEnemyHealth(int32_t level, bool isBoss) {
    RequireLevel(level, "stage level");
    const mpz_class base(ENEMY_BASE_HEALTH);
    const mpz_class boss(isBoss ? BossFactor(level) : 1);
    const mpq_class first = Exact(1.55f);
    Fraction hp;
    if (level <= ENEMY_FIRST_STAGE) {
        // B x (1.55 ^ (level - 1) + (level - 1)); a level below 1 takes the reciprocal power.
        const Rational power = Rational(first).Pow(static_cast<int64_t>(level) - 1);
        hp.num = power.Value().get_num();
        hp.den = power.Value().get_den();
        hp.AddInteger(mpz_class(static_cast<long>(level) - 1));
    } else if (level <= ENEMY_SECOND_STAGE) {
        hp.MultiplyPower(Exact(1.145f), static_cast<unsigned long>(level - ENEMY_FIRST_STAGE));
        hp.MultiplyPower(first, 69);
        hp.AddInteger(mpz_class(69));
    } else if (level <= ENEMY_THIRD_STAGE) {
        hp = EnemyHPProduct(326, level);
        hp.MultiplyPower(Exact(1.145f), 255);
        hp.MultiplyPower(first, 69);
        hp.AddInteger(mpz_class(139));
    } else {
        // B x (level - 1) + 1.24 x 10 ^ 467 x 1.545 ^ (level - 3499); only (level - 1) takes B.
        const Rational exponent = Rational::FromSingle(466.66666f);
        const BigInteger ceiling = -((-exponent).Floor());
        hp.Multiply(Exact(1.24f));
        hp.MultiplyInteger(BigInteger::PowerOfTen(static_cast<uint32_t>(ceiling.ToInt64())).Value());
        hp.MultiplyPower(Exact(1.545f), static_cast<unsigned long>(level - 3499));
        hp.AddInteger(mpz_class(base * mpz_class(level - 1)));
        hp.MultiplyInteger(boss);
        return hp.Floor();
    }
    hp.MultiplyInteger(base);
    hp.MultiplyInteger(boss);
    return hp.Floor();
}

BigInteger GameFormulas::GetEnemyGold(const BigInteger& maxHp) {
    const BalanceInputs& in = BalanceInputs::Current();
    const Rational share = Rational(maxHp) / Rational(25);
    const BigInteger gold =
        (share * Rational::FromSingle(in.makeItRainMultiplier()) * Rational::FromSingle(in.artifactGoldMultiplier()))
            .Floor();
    return gold < BigInteger(3) ? BigInteger(3) : gold;
}

// ---- 5. prestige and Fibonacci ---------------------------------------------------------------

BigInteger GameFormulas::GetPrestigePoints(const BigInteger& level) { return level + level / BigInteger(2); }

BigInteger GameFormulas::CalculatePrestigePoint(int32_t stage) {
    const int32_t points = stage / 6;
    return BigInteger(points <= 0 ? 1 : points);
}

BigInteger GameFormulas::GetFibonacci(int32_t loops) {
    if (loops < 0) return BigInteger(0);
    RequireLevel(loops, "artifact count");
    // The loop a, b = b, a + b run loops + 1 times ends on F(loops + 2); GMP computes it directly.
    mpz_class f;
    mpz_fib_ui(f.get_mpz_t(), static_cast<unsigned long>(loops) + 2);
    return BigInteger(std::move(f));
}

BigInteger GameFormulas::GetArtifactDiscoveryCost(int32_t artifactOwned) { return GetFibonacci(artifactOwned); }

}  // namespace ulvo
