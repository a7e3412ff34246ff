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
#include <span>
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

// One factor of a product of powers: ratio ^ exponent.
struct Power {
    mpq_class ratio;
    unsigned long exponent;
};

// floor(factor x the product of the powers) for factor > 0 and every ratio > 0, exactly.
//
// The exact powers of a long curve cost far more than the answer's few hundred (or thousand)
// digits need. So the value is first taken in binary floating point with kGuardBits bits beyond its
// whole part. Each multiplication, conversion and power loses at most one unit in the last place
// per multiplication it takes (a power of exponent e takes at most 2 log2(e) + 2), and those few
// hundred losses together stay far below 2^-100; so the floor of the estimate is certain unless the
// fraction lies within 2^-100 of a whole number, and only then is the exact quotient computed.
BigInteger FloorOfScaledProduct(const mpz_class& factor, std::span<const Power> powers) {
    constexpr unsigned kGuardBits = 192;
    const auto exact = [&] {
        mpz_class num = factor, den = 1, p;
        for (const Power& power : powers) {
            mpz_pow_ui(p.get_mpz_t(), power.ratio.get_num_mpz_t(), power.exponent);
            num *= p;
            mpz_pow_ui(p.get_mpz_t(), power.ratio.get_den_mpz_t(), power.exponent);
            den *= p;
        }
        mpz_tdiv_q(num.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());  // both positive: cut == floor
        return BigInteger(std::move(num));
    };
    unsigned long steps = 0;
    double wholeBits = static_cast<double>(mpz_sizeinbase(factor.get_mpz_t(), 2));
    for (const Power& power : powers) {
        steps += power.exponent;
        wholeBits += std::log2(power.ratio.get_d()) * static_cast<double>(power.exponent);
    }
    if (steps < 64) return exact();
    if (wholeBits < -8.0) return BigInteger(0);
    const auto precision = static_cast<mp_bitcnt_t>(std::max(wholeBits, 0.0) + kGuardBits);
    mpf_class x(0, precision), term(0, precision), whole(0, precision), fraction(0, precision), margin(1, precision);
    mpf_set_z(x.get_mpf_t(), factor.get_mpz_t());
    for (const Power& power : powers) {
        mpf_set_q(term.get_mpf_t(), power.ratio.get_mpq_t());
        mpf_pow_ui(term.get_mpf_t(), term.get_mpf_t(), power.exponent);
        x *= term;
    }
    mpf_floor(whole.get_mpf_t(), x.get_mpf_t());
    fraction = x - whole;
    mpf_div_2exp(margin.get_mpf_t(), margin.get_mpf_t(), 100);
    if (fraction < margin || fraction > 1 - margin) return exact();
    mpz_class result;
    mpz_set_f(result.get_mpz_t(), whole.get_mpf_t());
    return BigInteger(std::move(result));
}

BigInteger FloorOfScaledPower(const mpz_class& factor, const mpq_class& ratio, unsigned long exponent) {
    const Power power{ratio, exponent};
    return FloorOfScaledProduct(factor, {&power, 1});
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

// The run-length groups of the factors of index 326 (the only index the formula uses) for every
// step the third band reaches; a shorter product takes a prefix of them. Computed once.
const std::vector<StepGroup>& HealthStepGroups() {
    static const std::vector<StepGroup> groups = StepGroups(326, 3500 - 326);
    return groups;
}

// The growing product's factors from index to dest as powers: (0.001 x k + 1.145) ^ count.
std::vector<Power> EnemyHPFactors(int32_t index, int32_t dest) {
    const int64_t n = dest == index ? 1 : static_cast<int64_t>(dest) - index;
    std::vector<StepGroup> local;
    const bool cached = index == 326 && dest <= 3500;
    if (!cached) local = StepGroups(index, n);
    const std::vector<StepGroup>& groups = cached ? HealthStepGroups() : local;
    const mpq_class step = Exact(0.001f);
    const mpq_class base = Exact(1.145f);
    std::vector<Power> factors;
    int64_t left = n;
    for (const StepGroup& group : groups) {
        if (left <= 0) break;
        mpq_class factor = step * mpq_class(BigInteger(group.k).Value()) + base;
        factor.canonicalize();
        const auto count = static_cast<unsigned long>(std::min<int64_t>(left, static_cast<int64_t>(group.count)));
        factors.push_back({std::move(factor), count});
        left -= static_cast<int64_t>(count);
    }
    return factors;
}

// The product of GetEnemyHPProductValue, unreduced; 0 as 0/1.
Fraction EnemyHPProduct(int32_t index, int32_t dest) {
    Fraction product;
    if (index < 2 || dest < index) {
        product.num = 0;
        return product;
    }
    for (const Power& factor : EnemyHPFactors(index, dest)) product.MultiplyPower(factor.ratio, factor.exponent);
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
    static const mpq_class first = Exact(1.55f);
    static const mpq_class second = Exact(1.145f);
    if (level <= ENEMY_FIRST_STAGE) {
        // B x (1.55 ^ (level - 1) + (level - 1)); a level below 1 takes the reciprocal power.
        const Rational power = Rational(first).Pow(static_cast<int64_t>(level) - 1);
        Fraction hp;
        hp.num = power.Value().get_num();
        hp.den = power.Value().get_den();
        hp.AddInteger(mpz_class(static_cast<long>(level) - 1));
        hp.MultiplyInteger(base);
        hp.MultiplyInteger(boss);
        return hp.Floor();
    }
    // Every other band is boss x B x (a product of powers) + boss x B x a whole number, and the
    // whole part of a sum with a whole term is that term plus the whole part of the rest.
    const mpz_class scale = boss * base;
    if (level <= ENEMY_SECOND_STAGE) {
        // B x (1.145 ^ (level - 70) x 1.55 ^ 69 + 69).
        const Power powers[] = {{second, static_cast<unsigned long>(level - ENEMY_FIRST_STAGE)}, {first, 69}};
        return FloorOfScaledProduct(scale, powers) + BigInteger(mpz_class(scale * 69));
    }
    if (level <= ENEMY_THIRD_STAGE) {
        // B x (GetEnemyHPProductValue(326, level) x 1.145 ^ 255 x 1.55 ^ 69 + 139).
        std::vector<Power> powers = EnemyHPFactors(326, level);
        powers.push_back({second, 255});
        powers.push_back({first, 69});
        return FloorOfScaledProduct(scale, powers) + BigInteger(mpz_class(scale * 139));
    }
    // B x (level - 1) + 1.24 x 10 ^ 467 x 1.545 ^ (level - 3499); only (level - 1) takes B. The
    // exponent 467 is 466.66666 rounded up.
    static const uint32_t tenExponent =
        static_cast<uint32_t>((-((-Rational::FromSingle(466.66666f)).Floor())).ToInt64());
    static const mpq_class front = Exact(1.24f);
    static const mpq_class growth = Exact(1.545f);
    const Power powers[] = {{front, 1}, {growth, static_cast<unsigned long>(level - 3499)}};
    const mpz_class factor = boss * BigInteger::PowerOfTen(tenExponent).Value();
    return FloorOfScaledProduct(factor, powers) + BigInteger(mpz_class(scale * (level - 1)));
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
