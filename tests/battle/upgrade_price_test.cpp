// Prices of several levels and the maximum purchase: exact sums of the single-level prices.
#include <gtest/gtest.h>

#include <vector>

#include "battle/upgrade_price.h"
#include "numbers/game_formulas.h"

namespace ulvo {
namespace {

Generator Curve(const char* initial, float coefficient) {
    Generator g;
    g.generatorName = "Test";
    g.initialCost = initial;
    g.coefficient = coefficient;
    return g;
}

BigInteger BruteSum(int32_t level, const Generator& g, int32_t count) {
    BigInteger sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += GameFormulas::GetUpgradeCost(level + i, g, 1);
    return sum;
}

TEST(UpgradePriceTest, SumEqualsTheSingleLevelPrices) {
    struct Case {
        const char* initial;
        float coefficient;
        int32_t level, count;
    };
    // Ten at level 5 is the sum of levels 5 to 14; level 0 prices like level 1 (mastery rows);
    // the long runs check that the walk does not drift from the exact powers.
    const std::vector<Case> cases{{"10", 1.072f, 5, 10},   {"60", 1.09f, 0, 3},         {"10", 1.072f, 1, 3000},
                                  {"400", 1.6f, 900, 700}, {"7", 0.5f, 1, 40},          {"2500", 1.7f, 3, 1},
                                  {"10", 1.0f, 1, 200},    {"1000", 1.0000001f, 1, 300}};
    for (const Case& c : cases) {
        const Generator g = Curve(c.initial, c.coefficient);
        EXPECT_EQ(UpgradePrice::Sum(c.level, g, c.count), BruteSum(c.level, g, c.count))
            << c.initial << " x " << c.coefficient << " from " << c.level << " for " << c.count;
    }
    EXPECT_EQ(UpgradePrice::Sum(5, Curve("10", 1.072f), 0), BigInteger(0));
}

TEST(UpgradePriceTest, AffordableTakesTheMostLevelsWithinTheGold) {
    const std::vector<int> prices{10, 20, 30, 40, 50};
    const auto run = [&](int money) {
        size_t i = 0;
        return UpgradePrice::Affordable(
            BigInteger(money), [&](mpz_class& price) { price = prices[std::min(i++, prices.size() - 1)]; },
            static_cast<int32_t>(prices.size()));
    };
    struct Case {
        int money, levels, price;
    };
    // 100 buys four (10+20+30+40); 99 three; below the first price: that price, one level
    // (a purchase then refuses); enough for all stops at the cap.
    for (const Case& c : std::vector<Case>{{100, 4, 100}, {99, 3, 60}, {5, 1, 10}, {10, 1, 10}, {1000, 5, 150}}) {
        const MaxPurchase m = run(c.money);
        EXPECT_EQ(m.levels, c.levels) << c.money;
        EXPECT_EQ(m.price, BigInteger(c.price)) << c.money;
    }
}

// The maximum purchase walked the plain way: every level's price computed afresh, a summoned
// hero's level 0 free.
MaxPurchase PlainMax(int32_t level, const Generator& g, const BigInteger& money, bool hero) {
    return UpgradePrice::Affordable(
        money,
        [&](mpz_class& price) {
            const int32_t current = level++;
            price = hero && current == 0 ? mpz_class(0) : GameFormulas::GetUpgradeCost(current, g, 1).Value();
        },
        UpgradePrice::MAX_LEVELS_PER_PURCHASE);
}

TEST(UpgradePriceTest, MaxAndHeroMaxEqualThePlainWalk) {
    struct Case {
        const char* initial;
        float coefficient;
        int32_t level;
        int32_t pricedLevels;  // the gold is the price of this many levels, give or take one coin
    };
    const std::vector<Case> cases{{"10", 1.072f, 1, 2000},      {"10", 1.072f, 0, 37}, {"60", 1.09f, 250, 400},
                                  {"400", 1.6f, 5, 90},         {"7", 0.5f, 1, 12},    {"10", 1.0f, 3, 150},
                                  {"1000", 1.0000001f, 1, 500}, {"2500", 1.7f, 40, 1}};
    for (const Case& c : cases) {
        const Generator g = Curve(c.initial, c.coefficient);
        const BigInteger exact = BruteSum(std::max(c.level, 1), g, c.pricedLevels);
        for (const BigInteger& money : {exact, exact - BigInteger(1), exact + BigInteger(1), BigInteger(0)}) {
            const MaxPurchase fast = UpgradePrice::Max(c.level, g, money), plain = PlainMax(c.level, g, money, false);
            EXPECT_EQ(fast.levels, plain.levels) << c.initial << " x " << c.coefficient << " from " << c.level;
            EXPECT_EQ(fast.price, plain.price) << c.initial << " x " << c.coefficient << " from " << c.level;
            const MaxPurchase hero = UpgradePrice::HeroMax(0, g, money), heroPlain = PlainMax(0, g, money, true);
            EXPECT_EQ(hero.levels, heroPlain.levels) << c.initial << " x " << c.coefficient << " hero";
            EXPECT_EQ(hero.price, heroPlain.price) << c.initial << " x " << c.coefficient << " hero";
        }
    }
}

TEST(UpgradePriceTest, MaxMatchesTheSumAtItsBoundary) {
    const Generator g = Curve("10", 1.072f);
    const BigInteger exact = BruteSum(7, g, 250);
    MaxPurchase m = UpgradePrice::Max(7, g, exact);
    EXPECT_EQ(m.levels, 250);
    EXPECT_EQ(m.price, exact);
    m = UpgradePrice::Max(7, g, exact - BigInteger(1));
    EXPECT_EQ(m.levels, 249);
    EXPECT_EQ(m.price, BruteSum(7, g, 249));
    // Free levels must not make the search endless.
    EXPECT_EQ(UpgradePrice::Max(1, Curve("0", 1.0f), BigInteger(5)).levels, UpgradePrice::MAX_LEVELS_PER_PURCHASE);
}

}  // namespace
}  // namespace ulvo
