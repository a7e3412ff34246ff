// Tests of Rational: reduction, powers with negative exponents and floors.
#include "numbers/rational.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

Rational Q(long num, long den) { return Rational(BigInteger(num), BigInteger(den)); }

// A negative exponent swaps numerator and denominator and must keep the sign on top: (-2/3)^-3 =
// (-3/2)^3 = -27/8.
TEST(RationalTest, PowersTakeReciprocalsForNegativeExponents) {
    const struct {
        Rational base;
        int64_t exponent;
        const char* expected;
    } cases[] = {{Q(31, 20), 0, "1"},     {Q(31, 20), 2, "961/400"}, {Q(31, 20), -1, "20/31"},
                 {Q(-2, 3), -3, "-27/8"}, {Q(-2, 3), 2, "4/9"},      {Rational(0), 5, "0"}};
    for (const auto& c : cases) EXPECT_EQ(c.base.Pow(c.exponent).ToString(), c.expected);
    // The reciprocal of zero would need a zero denominator.
    EXPECT_THROW(Rational(0).Pow(-1), std::domain_error);
}

TEST(RationalTest, FloorIsTheLargestIntegerNotAbove) {
    EXPECT_EQ(Q(107, 20).Floor(), BigInteger(5));
    // -110/31 is about -3.55. Floor goes down to -4, whereas BigInteger division would cut to -3,
    // so a negative value needs its own step.
    EXPECT_EQ(Q(-110, 31).Floor(), BigInteger(-4));
    EXPECT_EQ(Q(6, 3).Floor(), BigInteger(2));
    EXPECT_EQ(Rational(0).Floor(), BigInteger(0));
}

TEST(RationalTest, ArithmeticIsExactAndReduced) {
    EXPECT_EQ((Q(1, 3) + Q(1, 6)).ToString(), "1/2");
    EXPECT_EQ((Q(2, 4) * Rational(4)).ToString(), "2");
    // The sign moves to the numerator and the common factor 2 goes, which gives equal values one
    // written form.
    EXPECT_EQ(Q(10, -4).ToString(), "-5/2");
    EXPECT_THROW(Q(1, 0), std::domain_error);
    EXPECT_THROW(Q(1, 2) / Rational(0), std::domain_error);
}

}  // namespace
}  // namespace ulvo
