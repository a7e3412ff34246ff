// Prices of several levels of an upgrade at once, and the maximum purchase the gold allows.
#pragma once

#include <cstdint>
#include <functional>

#include "numbers/big_integer.h"
#include "numbers/generator.h"

namespace ulvo {

// What a maximum-mode purchase buys: the number of levels and their summed price.
struct MaxPurchase {
    int32_t levels = 1;
    BigInteger price;
};

// Every price is the sum of single-level prices GetUpgradeCost(L + i, gen, 1), exactly; long runs
// are walked incrementally rather than each level's power computed afresh.
class UpgradePrice {
public:
    // Most levels one maximum-mode purchase may buy: a curve that stops growing (free levels)
    // must not make the search endless.
    static constexpr int32_t MAX_LEVELS_PER_PURCHASE = 1'000'000;

    // Price of count levels from level (count 1: GetUpgradeCost(level, gen, 1); count ≤ 0: 0).
    static BigInteger Sum(int32_t level, const Generator& gen, int32_t count);
    // Maximum mode: when money is below the price of level itself, that price and one level;
    // otherwise the largest count whose summed price is at most money, and that sum.
    static MaxPurchase Max(int32_t level, const Generator& gen, const BigInteger& money);
    // The same for a summoned hero, whose level 0 (unlocked, not yet summoned) costs nothing.
    static BigInteger HeroSum(int32_t level, const Generator& gen, int32_t count);
    static MaxPurchase HeroMax(int32_t level, const Generator& gen, const BigInteger& money);
    // The search itself over any run of prices, nextPrice writing one level's price after the
    // other into its argument (whose storage it may reuse): the first price and one level when
    // money is below it, otherwise the most levels (at most cap) whose running total stays within
    // money, and that total.
    static MaxPurchase Affordable(const BigInteger& money, const std::function<void(mpz_class&)>& nextPrice,
                                  int32_t cap);
};

}  // namespace ulvo
