// Tests of the balance formulas against their reference values.
#include "numbers/game_formulas.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "numbers/balance_inputs.h"
#include "numbers/big_int_postfix.h"
#include "numbers/single_precision.h"
#include "support/enemy_health_reference.h"

namespace ulvo {
namespace {

// Parsing from text lets an expected value run far past 64 bits, such as the 30-digit healths
// below. A typing slip in such a text throws BigIntegerParseError instead of comparing against a
// wrong number.
BigInteger N(const char* text) { return BigInteger::Parse(text); }

// Fills only what the formulas under test read: cost, growth factor and revenue. Ownership steps
// are left as Generator starts them, so a test that needs steps sets them on the returned object.
Generator Curve(const char* cost, float coefficient, const char* revenue = "1") {
    Generator g;
    g.generatorName = "Test";
    g.initialCost = cost;
    g.coefficient = coefficient;
    g.initialRevenue = revenue;
    return g;
}

class GameFormulasTest : public ::testing::Test {
protected:
    // Installed inputs are reached through static calls, so they outlast a test. Several tests
    // install lambdas that capture their own locals by reference, and resetting on both sides
    // keeps a later test from calling into a frame that is gone.
    void SetUp() override { BalanceInputs::Reset(); }
    void TearDown() override { BalanceInputs::Reset(); }
};

// The boss rows show that the factor is applied before the fraction is cut. Level 10 gives 606 and
// its boss 6063, not 6060, and level 2 gives 25 and 127, not 125. Levels 326 and 327 share one
// value because the growing product has a single factor, 573/500, at both. Level 328 is the first
// to take a second factor.
TEST_F(GameFormulasTest, EnemyHealthReferenceValues) {
    const struct {
        int32_t level;
        bool boss;
        const char* expected;
    } cases[] = {
        {1, false, "10"},
        {1, true, "50"},
        {2, false, "25"},
        {2, true, "127"},
        {10, false, "606"},
        {10, true, "6063"},
        {11, false, "900"},
        {11, true, "4502"},
        {70, false, "135796061340493"},
        {71, false, "155486490234765"},
        {71, true, "777432451173826"},
        {100, false, "7889541664761982"},
        {100, true, "78895416647619829"},
        {326, false, "153982332418771140976724024175"},
        {327, false, "153982332418771140976724024175"},
        {328, false, "176463752951911727559325731502"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormulas::GetEnemyHealth(c.level, c.boss).ToString(), c.expected)
            << "level " << c.level << (c.boss ? " boss" : "");
    }
}

TEST_F(GameFormulasTest, EnemyHealthAtTheBandEdgesAbove325) {
    const BigInteger at3500 = GameFormulas::GetEnemyHealth(3500, false);
    EXPECT_EQ(at3500.DigitCount(), 223u);
    EXPECT_EQ(at3500.ToString().substr(0, 20), "17749314142213505377");
    const BigInteger at3501 = GameFormulas::GetEnemyHealth(3501, false);
    // The last band is written as an exact sum. Seven leading digits followed by 461 places make
    // 468 digits, and the 35000 sits at the very bottom, where any floating step in the formula
    // would lose it.
    EXPECT_EQ(at3501, N("2959911") * BigInteger::PowerOfTen(461) + N("35000"));
    EXPECT_EQ(at3501.DigitCount(), 468u);
    EXPECT_EQ(BigIntPostfix::BuildPostfix(at3501, 27), "FY");
    // Boss factor 5 applies to the whole value in the last band, 10 at multiples of 10.
    EXPECT_EQ(GameFormulas::GetEnemyHealth(3501, true), at3501 * BigInteger(5));
    EXPECT_EQ(GameFormulas::GetEnemyHealth(3510, true), GameFormulas::GetEnemyHealth(3510, false) * BigInteger(10));
}

TEST_F(GameFormulasTest, EnemyHealthMatchesTheFactorByFactorProduct) {
    // The grouped product must equal multiplying every factor one by one, as the rule states.
    const Rational step = Rational::FromSingle(0.001f);
    // With q = 1 a factor is 0.001 + 1.145 = 573/500, the one-factor product that
    // EnemyHPProductEdges expects. Both constants therefore have to go through FromSingle here, as
    // a different reading of the singles would shift every product.
    const Rational base = Rational::FromSingle(1.145f);
    // The destinations straddle the points where q steps up. At 651 the last a is 325 and 649/325
    // is cut to 1. At 652 it is 326 and 650/325 = 2, the first factor of 1.147. In the same way
    // 977 reaches a = 651 and 975/325 = 3.
    for (int32_t dest : {326, 327, 328, 650, 651, 652, 975, 976, 977, 1300}) {
        // Destination 326 would give no factors at all, yet it counts as one, so 326 and 327 have
        // the same product.
        const int32_t n = dest == 326 ? 1 : dest - 326;
        Rational product(1);
        for (int32_t a = 1; a <= n; ++a) {
            // The quotient is rounded to a single first and cut to a whole number on the next
            // line. That order is part of the rule being checked, so it must not be replaced by an
            // integer division without proof that the two agree.
            const float q = Rational(BigInteger(a + 324), BigInteger(325)).ToSingle();
            product *= step * Rational(static_cast<int64_t>(q)) + base;
        }
        EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(326, dest), product) << dest;
    }
}

TEST_F(GameFormulasTest, EnemyHealthEqualsTheRuleAsWrittenAtEveryLevel) {
    // Every level of the three lower bands, bosses included, and a spread of the last band, against
    // exact fractions in lowest terms multiplied factor by factor.
    testing::EnemyHealthReference reference;
    std::vector<int32_t> levels;
    // Running to 3600 takes in the first hundred levels of the last band, which starts at 3501, so
    // the change of rule is crossed without a gap. Above that the values are only sampled.
    for (int32_t level = 1; level <= 3600; ++level) levels.push_back(level);
    for (int32_t level = 3700; level <= 60000; level += 3989) levels.push_back(level);
    for (const int32_t level : levels) {
        ASSERT_EQ(GameFormulas::GetEnemyHealth(level, false), reference.Health(level, false)) << "level " << level;
        // Multiples of 10 carry the boss factor 10. Multiples of 7 that are not multiples of 10
        // sample the factor 5, which keeps the number of huge products down.
        if (level % 7 == 0 || level % 10 == 0) {
            ASSERT_EQ(GameFormulas::GetEnemyHealth(level, true), reference.Health(level, true)) << "boss " << level;
        }
    }
}

TEST_F(GameFormulasTest, EnemyHPProductEdges) {
    // A destination below the index gives zero, not an empty product of one. Index 1 gives zero as
    // well, even with a destination far above it.
    EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(326, 325), Rational(0));
    EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(326, 326).ToString(), "573/500");
    EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(326, 327).ToString(), "573/500");
    EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(1, 50), Rational(0));
    // Index 2: every step has its own k (q = a), still exact.
    EXPECT_EQ(GameFormulas::GetEnemyHPProductValue(2, 4).ToString(), "657231/500000");  // 573/500 x 1147/1000
}

TEST_F(GameFormulasTest, EnemyGoldReferenceValues) {
    EXPECT_EQ(GameFormulas::GetEnemyGold(N("10")), BigInteger(3));
    EXPECT_EQ(GameFormulas::GetEnemyGold(N("100")), BigInteger(4));
    EXPECT_EQ(GameFormulas::GetEnemyGold(N("606")), BigInteger(24));
    BalanceInputs inputs;
    inputs.makeItRainMultiplier = [] { return 1.3f; };
    BalanceInputs::Install(inputs);
    // The multiplier is picked up at the next call, so the health that gave 24 now gives 31. The
    // fraction of 24 x 1.3 = 31.2 is cut, not rounded up.
    EXPECT_EQ(GameFormulas::GetEnemyGold(N("606")), BigInteger(31));
}

// The number of levels bought multiplies one level's price before the cut. At level 10 the price
// is 5 x 1.07^9 = 9.19..., so ten cost 91 and not 10 x 9 = 90, and they are not summed along the
// curve. Multiples of zero or less count as one. Levels of zero or less pay the initial cost,
// still times the multiple, so level -20 x100 is 500.
TEST_F(GameFormulasTest, UpgradeCostReferenceValues) {
    const Generator g = Curve("5", 1.07f);
    const struct {
        int32_t level, multiple;
        int64_t expected;
    } cases[] = {{1, 1, 5}, {2, 1, 5},   {10, 1, 9},      {10, 10, 91}, {50, 1, 137}, {50, 25, 3441},
                 {0, 1, 5}, {-20, 1, 5}, {-20, 100, 500}, {1, 0, 5},    {1, -3, 5},   {1, 2, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormulas::GetUpgradeCost(c.level, g, c.multiple), BigInteger(c.expected))
            << "level " << c.level << " x" << c.multiple;
    }
    // Here level 0 costs nothing, whereas GetUpgradeCost charges the initial cost for it. From
    // level 10 the example shows both giving 91.
    EXPECT_EQ(GameFormulas::GetVARNHeroUpgradeCost(0, g, 1), BigInteger(0));
    EXPECT_EQ(GameFormulas::GetVARNHeroUpgradeCost(10, g, 10), BigInteger(91));
}

TEST_F(GameFormulasTest, LongUpgradeCurvesEqualTheExactQuotient) {
    // Long curves take a floating estimate first; it must agree with the exact floor everywhere,
    // including results that are whole numbers (2 ^ e, and 4 ^ 70 x 1.25 ^ 70 = 5 ^ 70).
    const struct {
        const char* cost;
        float coefficient;
    } curves[] = {{"5", 1.07f},
                  {"10", 1.08f},
                  {"3", 1.5f},
                  {"1", 2.0f},
                  {"7", 1.145f},
                  {"1000", 0.9f},
                  {"1393796574908163946345982392040522594123776", 1.25f}};
    for (const auto& c : curves) {
        const Generator g = Curve(c.cost, c.coefficient);
        const Rational ratio = Rational::FromSingle(c.coefficient);
        const BigInteger initial = N(c.cost);
        for (int32_t level : {64, 65, 66, 71, 100, 333, 1000, 4321, 10000}) {
            BigInteger exact = (Rational(initial) * ratio.Pow(level - 1)).Floor();
            // A cost does not fall below the initial one. The 0.9 curve relies on this: 1000 x
            // 0.9^63 is little more than 1, and the expected cost stays 1000.
            if (exact < initial) exact = initial;
            EXPECT_EQ(GameFormulas::GetUpgradeCost(level, g, 1), exact)
                << c.cost << " x " << c.coefficient << " level " << level;
        }
    }
    // Level 71 means 70 steps of growth, and the initial cost is 4^70, so the result is exactly
    // 5^70. An estimate a hair too low would be cut to one less, which makes whole results the
    // hardest case for the floating shortcut.
    EXPECT_EQ(GameFormulas::GetUpgradeCost(71, Curve("1393796574908163946345982392040522594123776", 1.25f), 1),
              BigInteger::Pow(BigInteger(5), 70));
}

TEST_F(GameFormulasTest, MalformedAmountsFailWithAParseError) {
    EXPECT_THROW(GameFormulas::GetUpgradeCost(1, Curve("12.5", 1.07f), 1), BigIntegerParseError);
    // Level 3 is used because level 0 costs zero whatever the curve is, so it could not show that
    // the empty text is refused.
    EXPECT_THROW(GameFormulas::GetVARNHeroUpgradeCost(3, Curve("", 1.07f), 1), BigIntegerParseError);
    EXPECT_THROW(GameFormulas::GetHeroDamage(1, Curve("5", 1.07f, "lots"), 1), BigIntegerParseError);
}

// A level beyond the ceiling (a damaged save once asked for stage 2^31 - 1 and hung for minutes)
// is refused at once; the ceiling itself still answers.
TEST_F(GameFormulasTest, LevelsPastTheCeilingAreRefusedAndTheCeilingAnswers) {
    const Generator gen = Curve("5", 1.07f);
    const struct {
        std::function<void(int32_t)> call;
        bool quickAtTheCeiling;  // the growing product, used only up to stage 3500, takes seconds there
    } formulas[] = {
        {[](int32_t l) { GameFormulas::GetEnemyHealth(l, false); }, true},
        {[](int32_t l) { GameFormulas::GetEnemyHPProductValue(326, l); }, false},
        {[&](int32_t l) { GameFormulas::GetUpgradeCost(l, gen, 1); }, true},
        {[&](int32_t l) { GameFormulas::GetVARNHeroUpgradeCost(l, gen, 1); }, true},
        {[&](int32_t l) { GameFormulas::GetHeroDamage(l, gen, 1); }, true},
        {[](int32_t l) { GameFormulas::GetHeroCalculatedDamage(l); }, true},
        {[](int32_t l) { GameFormulas::GetHeroCritChance(l); }, true},
        {[](int32_t l) { GameFormulas::GetHeroCritDamageMultiplier(l); }, true},
        {[](int32_t l) { GameFormulas::GetFibonacci(l); }, true},
    };
    for (size_t i = 0; i < std::size(formulas); ++i) {
        // The rows carry no names, so this index is what tells which formula failed.
        SCOPED_TRACE(i);
        // The first level proves that the limit is exact and the second tries the extreme. Adding
        // one to the ceiling of 2000000 cannot overflow.
        for (int32_t level : {FORMULA_LEVELS.highest + 1, INT32_MAX}) {
            EXPECT_THROW(formulas[i].call(level), LevelOutOfRangeError) << level;
        }
        if (formulas[i].quickAtTheCeiling) {
            EXPECT_NO_THROW(formulas[i].call(FORMULA_LEVELS.highest));
        }
    }
    EXPECT_THROW(GameFormulas::GetEnemyHealth(INT32_MIN, false), LevelOutOfRangeError);
    EXPECT_THROW(GameFormulas::GetEnemyHealth(FORMULA_LEVELS.lowest - 1, false), LevelOutOfRangeError);
    EXPECT_EQ(GameFormulas::GetUpgradeCost(FORMULA_LEVELS.lowest, gen, 1), BigInteger(5))
        << "negative levels stay accepted";
    try {
        GameFormulas::GetEnemyHealth(INT32_MAX, false);
    } catch (const LevelOutOfRangeError& e) {
        EXPECT_STREQ(e.what(),
                     "stage level 2147483647 is outside the levels the formulas accept (from -2000000 to 2000000)");
    }
}

TEST_F(GameFormulasTest, HeroDamageAddsOwnershipBonusesAndStars) {
    Generator g = Curve("5", 1.07f, "10");
    EXPECT_EQ(GameFormulas::GetHeroDamage(1, g, 1), BigInteger(10));
    EXPECT_EQ(GameFormulas::GetHeroDamage(7, g, 0), BigInteger(70));
    // Stars 2..5: 7/5, 9/5, 2306867/1048576, 13/5.
    EXPECT_EQ(GameFormulas::GetHeroDamage(10, g, 2), BigInteger(140));
    // Level 10 with revenue 10 makes 100 before stars, so three stars at 9/5 give 180. Zero stars
    // and one star both leave the damage as it is.
    EXPECT_EQ(GameFormulas::GetHeroDamage(10, g, 3), BigInteger(180));
    EXPECT_EQ(GameFormulas::GetHeroDamage(524288, Curve("1", 1.0f, "1"), 4), BigInteger(1153433));  // 2306867 / 2, cut
    EXPECT_EQ(GameFormulas::GetHeroDamage(10, g, 5), BigInteger(260));
    // Reached steps add (x2 and x3 give 1 + 1 + 2 = 4), and the walk stops at the first step above.
    g.ownershipMultiplier = {{10, 2.0f}, {20, 3.0f}, {15, 10.0f}};
    EXPECT_EQ(GameFormulas::GetHeroDamage(9, g, 1), BigInteger(90));
    EXPECT_EQ(GameFormulas::GetHeroDamage(10, g, 1), BigInteger(200));
    // The list is not sorted, and its order matters. At level 19 the walk meets step 20 and stops,
    // so step 15 behind it is not reached and only x2 counts: 19 x 10 x 2 = 380. At level 25 all
    // three steps are reached and each adds its multiplier less one: 1 + 1 + 2 + 9 = 13.
    EXPECT_EQ(GameFormulas::GetHeroDamage(19, g, 1), BigInteger(380));
    EXPECT_EQ(GameFormulas::GetHeroDamage(25, g, 1), BigInteger(25 * 10 * 13));
    // Never below initialRevenue, whatever the level.
    EXPECT_EQ(GameFormulas::GetHeroDamage(0, g, 5), BigInteger(10));
    EXPECT_EQ(GameFormulas::GetHeroDamage(-4, g, 1), BigInteger(10));
}

TEST_F(GameFormulasTest, HeroDamageReadsWarCryAndArtifacts) {
    BalanceInputs inputs;
    inputs.warCryMultiplier = [] { return 1.6f; };
    inputs.artifactHeroDmgMultiplier = [] { return 1.25f; };
    inputs.artifactAllDmgMultiplier = [] { return 1.5f; };
    BalanceInputs::Install(inputs);
    // The three inputs multiply with each other: 1.6 x 1.25 x 1.5 = 3, on a base of 10 x 10.
    EXPECT_EQ(GameFormulas::GetHeroDamage(10, Curve("5", 1.07f, "10"), 1), BigInteger(300));
}

// The tap is multiplied by one plus the whole part of multiplier / 100. So 99 gives 0 + 1 = 1,
// 199.99 still gives 1 + 1 = 2, and 200 gives 3.
TEST_F(GameFormulasTest, CriticalTapDealsWholeMultiplesOfTheTapAtEveryMasteryLevel) {
    const struct {
        float multiplier;
        int64_t times;
    } small[] = {{99, 1}, {100, 2}, {102.5f, 2}, {199, 2}, {199.99f, 2}, {200, 3}, {393.48f, 4}};
    for (const auto& c : small)
        EXPECT_EQ(GameFormulas::GetCriticalTapDamage(1000, c.multiplier), BigInteger(1000 * c.times)) << c.multiplier;

    // From mastery 265 the whole part no longer fits 32 bits; it used to wrap to -2^31 and heal.
    for (int32_t level : {265, 300, 600}) {
        const float multiplier = GameFormulas::GetHeroCritDamageMultiplier(level);
        // The division is done in single precision, as it decides the whole part. The extra one is
        // then added as a BigInteger, because a single of this size cannot hold a step of one.
        const BigInteger k = SinglePrecision::WholePart(multiplier / 100.0f);
        ASSERT_GT(k, BigInteger(INT32_MAX)) << level;
        EXPECT_EQ(GameFormulas::GetCriticalTapDamage(7, multiplier), BigInteger(7) * k + BigInteger(7)) << level;
    }
    EXPECT_EQ(GameFormulas::GetCriticalTapDamage(1, GameFormulas::GetHeroCritDamageMultiplier(265)), N("2328113153"));
    // A multiplier that overflowed the single counts as the largest finite one.
    EXPECT_EQ(GameFormulas::GetCriticalTapDamage(1, GameFormulas::GetHeroCritDamageMultiplier(1000)),
              N("340282346638528859811704183484516925441"));
}

TEST_F(GameFormulasTest, CriticalChanceAndDamage) {
    const struct {
        int32_t level;
        float chance, damage;
    } exact[] = {{0, 6.0f, 102.5f}, {1, 6.0299997f, 102.75f}};
    for (const auto& c : exact) {
        EXPECT_EQ(GameFormulas::GetHeroCritChance(c.level), c.chance) << c.level;
        EXPECT_EQ(GameFormulas::GetHeroCritDamageMultiplier(c.level), c.damage) << c.level;
    }
    EXPECT_NEAR(GameFormulas::GetHeroCritChance(10), 6.3439f, 1e-4f);
    EXPECT_NEAR(GameFormulas::GetHeroCritChance(50), 9.3839f, 1e-4f);
    EXPECT_NEAR(GameFormulas::GetHeroCritChance(100), 24.2186f, 1e-4f);
    EXPECT_NEAR(GameFormulas::GetHeroCritDamageMultiplier(10), 106.484f, 1e-3f);
    EXPECT_NEAR(GameFormulas::GetHeroCritDamageMultiplier(50), 393.477f, 1e-3f);
    // Between these two levels the multiplier passes 200, which is where a critical tap goes from
    // two to three times the tap.
    EXPECT_LT(GameFormulas::GetHeroCritDamageMultiplier(38), 200.0f);
    EXPECT_GT(GameFormulas::GetHeroCritDamageMultiplier(39), 200.0f);

    BalanceInputs inputs;
    inputs.artifactCritChance = [] { return 3.0f; };
    inputs.artifactCritDmgMultiplier = [] { return 2.0f; };
    BalanceInputs::Install(inputs);
    // The two artifact inputs work differently: the chance is added, 6 + 3 = 9, and the damage is
    // multiplied, 102.5 x 2 = 205.
    EXPECT_EQ(GameFormulas::GetHeroCritChance(0), 9.0f);
    EXPECT_EQ(GameFormulas::GetHeroCritDamageMultiplier(0), 205.0f);
}

TEST_F(GameFormulasTest, TapDamageMultipliesOwnershipStepsAndStoresThem) {
    // Step 50 stands before step 25 on purpose. Level 25 must still reach its step, so this walk
    // passes over steps that are too high, unlike the one in GetHeroDamage. The multipliers are
    // also multiplied, not added: 2 x 2 x 1.5 = 6 at level 50.
    OwnershipMultiplier hero{"Hero", {{10, 2.0f}, {50, 1.5f}, {25, 2.0f}}};
    BigInteger stored = 1;
    BalanceInputs inputs;
    // The input hands out a pointer to the local hero, so the list replaced further down takes
    // effect without another Install.
    inputs.ownershipMultiplier = [&](std::string_view name) { return name == "Hero" ? &hero : nullptr; };
    inputs.mainHeroDamageMultiplier = [&] { return &stored; };
    BalanceInputs::Install(inputs);
    const struct {
        int32_t level;
        int64_t multiplier, damage;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {9, 1, 9}, {10, 2, 20}, {25, 4, 100}, {49, 4, 196}, {50, 6, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameFormulas::GetHeroCalculatedDamage(c.level), BigInteger(c.damage)) << c.level;
        // Calculating the damage also writes the multiplier through the pointer from
        // mainHeroDamageMultiplier, so the call has a side effect that callers can see.
        EXPECT_EQ(stored, BigInteger(c.multiplier)) << c.level;
    }
    // The whole part is taken of the product: x1.5 alone at level 50 gives 1.
    hero.multiplierList = {{50, 1.5f}};
    EXPECT_EQ(GameFormulas::CheckHeroDamageIncrement(50), BigInteger(1));
}

TEST_F(GameFormulasTest, TapDamageReadsBullsEyeAndArtifactsAndSurvivesNoHero) {
    BalanceInputs inputs;
    // The fraction must be cut once, at the end. Cutting after each multiplier would give 156,
    // then 165, then 169 instead of 170.
    inputs.bullsEyeMultiplier = [] { return 1.5625f; };
    inputs.artifactTapDmgMultiplier = [] { return 1.06f; };
    inputs.artifactAllDmgMultiplier = [] { return 1.03f; };
    // A null pointer means there is nowhere to store the multiplier. The damage must still come
    // out.
    inputs.mainHeroDamageMultiplier = []() -> BigInteger* { return nullptr; };
    BalanceInputs::Install(inputs);
    // 100 x 25/16 x 53/50 x 103/100 = 170.59...
    EXPECT_EQ(GameFormulas::GetHeroCalculatedDamage(100), BigInteger(170));
    // Without a "Hero" definition the multiplier is 1.
    EXPECT_EQ(GameFormulas::CheckHeroDamageIncrement(1000), BigInteger(1));
}

TEST_F(GameFormulasTest, PrestigeAndFibonacci) {
    EXPECT_EQ(GameFormulas::GetPrestigePoints(N("7")), BigInteger(10));
    EXPECT_EQ(GameFormulas::GetPrestigePoints(N("0")), BigInteger(0));
    // The points match a sixth of the stage, cut, with one as the least: 100 gives 16, while 5, 0
    // and -30 give 1.
    const struct {
        int32_t stage;
        int64_t points;
    } prestige[] = {{5, 1}, {6, 1}, {12, 2}, {100, 16}, {0, 1}, {-30, 1}};
    for (const auto& c : prestige)
        EXPECT_EQ(GameFormulas::CalculatePrestigePoint(c.stage), BigInteger(c.points)) << c.stage;
    const int64_t fib[] = {1, 2, 3, 5, 8, 13, 21};
    for (int32_t loops = 0; loops < 7; ++loops) {
        EXPECT_EQ(GameFormulas::GetFibonacci(loops), BigInteger(fib[loops])) << loops;
        EXPECT_EQ(GameFormulas::GetArtifactDiscoveryCost(loops), BigInteger(fib[loops])) << loops;
    }
    EXPECT_EQ(GameFormulas::GetFibonacci(-1), BigInteger(0));
    // The same values as running the loop loops + 1 times.
    BigInteger a(0), b(1), c(0);
    // Index 300 needs 301 passes, since index 0 already stands for one pass (0 + 1 = 1). The
    // result is far beyond 64 bits, so this also checks the sequence where a machine integer would
    // wrap.
    for (int i = 0; i < 301; ++i) {
        c = a + b;
        a = b;
        b = c;
    }
    EXPECT_EQ(GameFormulas::GetFibonacci(300), c);
}

TEST_F(GameFormulasTest, BuyMultiplierFieldsStartAtOneAndFalse) {
    // These are static fields that SetUp does not reset. The test holds only while no earlier test
    // in the same process assigns them.
    EXPECT_EQ(GameFormulas::BUYING_MULTIPLIER, (std::array<int32_t, 5>{1, 10, 25, 50, 100}));
    EXPECT_EQ(GameFormulas::buyMultiplier, 1);
    EXPECT_FALSE(GameFormulas::onMaxBuy);
}

}  // namespace
}  // namespace ulvo
