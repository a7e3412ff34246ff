#include "battle/upgrade_price.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numbers/game_formulas.h"
#include "numbers/single_precision.h"

namespace ulvo {
namespace {

// True when the fraction of a positive x lies within 2^-GMP_NUMB_BITS of a whole number: its first limb
// below the point is all zeros or all ones (an absent limb counts as zeros). Reading the limbs
// spares the subtraction and comparisons a fraction would cost at every level.
bool NearWhole(const mpf_class& x) {
    const __mpf_struct& f = *x.get_mpf_t();
    // Limb i weighs 2^(GMP_NUMB_BITS × (i - size + exp)): the first fraction limb is i = size - exp - 1.
    const long index = static_cast<long>(f._mp_size) - static_cast<long>(f._mp_exp) - 1;
    if (index < 0 || index >= f._mp_size) return true;  // no bits there, or below 1 altogether
    const mp_limb_t limb = f._mp_d[index];
    return limb == 0 || limb == GMP_NUMB_MAX;
}

// Yields GetUpgradeCost(level), GetUpgradeCost(level + 1), … one after the other.
//
// A single price is floor(initial × c ^ max(level - 1, 0)), never below initial. The series keeps
// initial × c ^ e as a binary float with `guard` bits beyond its whole part and multiplies it by
// the numerator and divides it by the denominator of c for each level: two linear-time steps
// instead of a power. Each step loses at most an ulp or two, so after n steps the value is within
// (2n + 8) ulps, far inside 2^-64 with the guard chosen; a floor is certain unless the fraction
// lies within 2^-64 of a whole number, and only then is the price computed exactly.
class CostSeries {
public:
    // wholeBits: an upper bound of the bits of any price that will be asked for.
    CostSeries(int32_t level, const Generator& gen, long wholeBits, int64_t steps)
        : level_(level), gen_(gen), initial_(BigInteger::Parse(gen.initialCost)) {
        const mpq_class c = SinglePrecision::ToRational(gen.coefficient).Value();
        if (sgn(initial_.Value()) == 0) {
            flat_ = true;  // nothing times any power is nothing: every price is 0
            return;
        }
        const bool fast =
            sgn(initial_.Value()) > 0 && sgn(c) > 0 && c.get_num().fits_ulong_p() && c.get_den().fits_ulong_p();
        if (!fast) return;  // odd content: every price the plain way
        if (c == 1) {
            flat_ = true;  // every level costs the initial amount
            return;
        }
        num_ = c.get_num().get_ui();
        den_ = c.get_den().get_ui();
        denShift_ = (den_ & (den_ - 1)) == 0 ? static_cast<long>(std::log2(static_cast<double>(den_))) : -1;
        const auto guard = static_cast<mp_bitcnt_t>(160 + std::log2(static_cast<double>(steps) + 2));
        const auto precision = static_cast<mp_bitcnt_t>(std::max(wholeBits, 1L)) + guard;
        // Assignment keeps a float's own precision, so set it first.
        mpf_set_prec(x_.get_mpf_t(), precision);
        // The first priced exponent.
        const long exponent = std::max<long>(static_cast<long>(level) - 1, 0);
        mpf_set_q(x_.get_mpf_t(), c.get_mpq_t());
        mpf_pow_ui(x_.get_mpf_t(), x_.get_mpf_t(), static_cast<unsigned long>(exponent));
        mpf_class scale(0, precision);
        mpf_set_z(scale.get_mpf_t(), initial_.Value().get_mpz_t());
        x_ *= scale;
        fast_ = true;
    }

    // Writes the price of the next level into price, reusing its storage: a long walk allocates
    // nothing per level.
    void Next(mpz_class& price) {
        const int32_t current = level_;
        if (level_ < std::numeric_limits<int32_t>::max()) ++level_;
        if (flat_) {
            price = initial_.Value();
            return;
        }
        if (!fast_) {
            price = GameFormulas::GetUpgradeCost(current, gen_, 1).Value();
            return;
        }
        FloorOrExact(current, price);
        // Exponents below 1 are held at 0: level 0 and level 1 cost the same.
        if (current >= 1) Advance();
        if (price < initial_.Value()) price = initial_.Value();
    }

private:
    void Advance() {
        mpf_mul_ui(x_.get_mpf_t(), x_.get_mpf_t(), num_);
        if (denShift_ >= 0) mpf_div_2exp(x_.get_mpf_t(), x_.get_mpf_t(), static_cast<mp_bitcnt_t>(denShift_));
        else mpf_div_ui(x_.get_mpf_t(), x_.get_mpf_t(), den_);
    }

    void FloorOrExact(int32_t level, mpz_class& out) {
        if (NearWhole(x_)) out = GameFormulas::GetUpgradeCost(level, gen_, 1).Value();
        else mpz_set_f(out.get_mpz_t(), x_.get_mpf_t());  // truncation: the floor of a positive value
    }

    int32_t level_;
    const Generator& gen_;
    BigInteger initial_;
    bool fast_ = false;
    bool flat_ = false;
    unsigned long num_ = 1, den_ = 1;
    long denShift_ = -1;
    mpf_class x_;
};

long Bits(const BigInteger& v) { return static_cast<long>(mpz_sizeinbase(v.Value().get_mpz_t(), 2)); }

// Bits of the coefficient's growth per level, rounded up (0 for a shrinking curve).
long GrowthBits(const Generator& gen) {
    return gen.coefficient > 1 ? static_cast<long>(std::ceil(std::log2(static_cast<double>(gen.coefficient)))) + 1 : 0;
}

}  // namespace

BigInteger UpgradePrice::Sum(int32_t level, const Generator& gen, int32_t count) {
    if (count <= 0) return BigInteger(0);
    if (count == 1) return GameFormulas::GetUpgradeCost(level, gen, 1);
    // The last level is the dearest on a growing curve; the first on a shrinking one.
    const int32_t last = level > std::numeric_limits<int32_t>::max() - (count - 1) ? std::numeric_limits<int32_t>::max()
                                                                                   : level + (count - 1);
    const long bits =
        std::max(Bits(GameFormulas::GetUpgradeCost(last, gen, 1)), Bits(GameFormulas::GetUpgradeCost(level, gen, 1))) +
        2;
    CostSeries series(level, gen, bits, count);
    mpz_class sum, price;
    for (int32_t i = 0; i < count; ++i) {
        series.Next(price);
        sum += price;
    }
    return BigInteger(std::move(sum));
}

MaxPurchase UpgradePrice::Max(int32_t level, const Generator& gen, const BigInteger& money) {
    const BigInteger first = GameFormulas::GetUpgradeCost(level, gen, 1);
    if (money < first) return {1, first};
    // No price asked for exceeds the growth of one level over the gold (the dearest affordable
    // price is at most the gold), nor the first price on a shrinking curve.
    const long bits = std::max(Bits(money) + GrowthBits(gen), Bits(first)) + 2;
    // Never a price of a level the formulas refuse.
    const int32_t room = std::max(FORMULA_LEVELS.highest - std::max(level, 0) + 1, 1);
    const int32_t cap = std::min(MAX_LEVELS_PER_PURCHASE, room);
    CostSeries series(level, gen, bits, cap);
    return Affordable(
        money, [&series](mpz_class& price) { series.Next(price); }, cap);
}

BigInteger UpgradePrice::HeroSum(int32_t level, const Generator& gen, int32_t count) {
    if (level == 0 && count > 0) return Sum(1, gen, count - 1);
    return Sum(level, gen, count);
}

MaxPurchase UpgradePrice::HeroMax(int32_t level, const Generator& gen, const BigInteger& money) {
    if (level != 0) return Max(level, gen, money);
    // The free summoning level, then as many paid levels as the gold allows.
    if (money < GameFormulas::GetUpgradeCost(1, gen, 1)) return {1, BigInteger(0)};
    MaxPurchase paid = Max(1, gen, money);
    return {paid.levels + 1, std::move(paid.price)};
}

MaxPurchase UpgradePrice::Affordable(const BigInteger& money, const std::function<void(mpz_class&)>& nextPrice,
                                     int32_t cap) {
    mpz_class price;
    nextPrice(price);
    const mpz_class& limit = money.Value();
    if (price > limit) return {1, BigInteger(std::move(price))};
    mpz_class sum = price;
    int32_t levels = 1;
    while (levels < cap) {
        nextPrice(price);
        sum += price;
        if (sum > limit) {
            sum -= price;
            break;
        }
        ++levels;
    }
    return {levels, BigInteger(std::move(sum))};
}

}  // namespace ulvo
