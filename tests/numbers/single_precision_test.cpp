// Tests of the single-precision rules: continued fractions, the decimal bridge and pow.
#include "numbers/single_precision.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace ulvo {
namespace {

struct ToRationalCase {
    float value;
    const char* expected;
};

TEST(SinglePrecisionTest, ToRationalGivesTheReferenceFractions) {
    // 4 + 3 x (-0.6) in single precision: the value just under 2.2 of the 4-star factor.
    const float product = 3.0f * -0.6f;
    // The product is stored first so that it is rounded to a single before the addition. The sum
    // is then about 2.1999998, and its fraction must not be tidied up to 11/5.
    const float fourStars = 4.0f + product;
    const ToRationalCase cases[] = {
        {1.145f, "229/200"},
        {1.55f, "31/20"},
        {1.545f, "309/200"},
        {1.24f, "31/25"},
        {0.001f, "1/1000"},
        {1.03f, "103/100"},
        {1.07f, "107/100"},
        {1.25f, "5/4"},
        {1.3f, "13/10"},
        {1.6f, "8/5"},
        {1.5625f, "25/16"},
        {2.5f, "5/2"},
        {466.66666f, "1400/3"},
        {1.4f, "7/5"},
        {1.8f, "9/5"},
        {2.6f, "13/5"},
        {fourStars, "2306867/1048576"},
        {0.0f, "0"},
        {1.0f, "1"},
        {7.0f, "7"},
        {-1.25f, "-5/4"},
        {0.5f, "1/2"},
        {16777216.0f, "16777216"},
    };
    // A single such as 1.145f is not exactly 1.145 in binary. The conversion must find the short
    // fraction 229/200 that was meant, while negative values, zero and whole numbers come out in
    // plain form.
    for (const auto& c : cases) {
        EXPECT_EQ(SinglePrecision::ToRational(c.value).ToString(), c.expected) << "value " << c.value;
    }
}

TEST(SinglePrecisionTest, ToRationalConvertsBackToTheSameSingle) {
    // Values that are not short decimals still come back exactly when converted again.
    const float values[] = {0.1f, 1.0f / 3.0f, 3.14159265f, 1e-7f, 123456.789f, 1.1f, 9.3839f, FLT_MAX, 1e30f, 1e-20f};
    // The values reach from 1e-20 to FLT_MAX, so denominators and numerators alike outgrow 64 bits
    // on the way.
    for (float v : values) {
        EXPECT_EQ(SinglePrecision::FromRational(SinglePrecision::ToRational(v)), v) << v;
    }
}

// Infinity and NaN have no fraction, so this conversion throws, in contrast to WholePart, which
// gives a number for them.
TEST(SinglePrecisionTest, ToRationalRefusesValuesThatAreNotFinite) {
    EXPECT_THROW(SinglePrecision::ToRational(std::numeric_limits<float>::infinity()), std::domain_error);
    EXPECT_THROW(SinglePrecision::ToRational(std::numeric_limits<float>::quiet_NaN()), std::domain_error);
}

// The digits are those of the single itself: 1e30f holds 1000000015047466219876688855040, the
// nearest value it can represent. Infinities become the largest finite single with their sign, and
// NaN becomes 0, so a caller with an overflowed multiplier still gets a number.
TEST(SinglePrecisionTest, WholePartIsExactBeyondEveryMachineInteger) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {2.99f, "2"},
        {-2.99f, "-2"},                 // toward zero
        {2328113152.0f, "2328113152"},  // past 2^31
        {1e30f, "1000000015047466219876688855040"},
        {FLT_MAX, "340282346638528859811704183484516925440"},
        {inf, "340282346638528859811704183484516925440"},
        {-inf, "-340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SinglePrecision::WholePart(c.value).ToString(), c.expected) << c.value;
}

TEST(SinglePrecisionTest, FromRationalGivesTheNearestSingle) {
    struct Case {
        long num, den;
        float expected;
    };
    // The fractions over 325 are quotients that the enemy health product cuts to whole numbers.
    // 649/325 must stay below 2 and 650/325 must be exactly 2, or a factor would get the wrong k.
    const Case cases[] = {
        {649, 325, 649.0f / 325.0f}, {325, 325, 1.0f}, {650, 325, 2.0f}, {974, 325, 974.0f / 325.0f},
        {1, 3, 1.0f / 3.0f},         {-7, 2, -3.5f},   {0, 1, 0.0f},     {2306867, 1048576, 2306867.0f / 1048576.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SinglePrecision::FromRational(Rational(BigInteger(c.num), BigInteger(c.den))), c.expected)
            << c.num << "/" << c.den;
    }
    // Beyond the 96-bit decimal mantissa the whole part alone is read; beyond single range, infinity.
    EXPECT_EQ(SinglePrecision::FromRational(Rational(BigInteger::PowerOfTen(30))), 1e30f);
    // 10^40 lies above FLT_MAX, about 3.4 x 10^38, and gives infinity without an exception.
    EXPECT_TRUE(std::isinf(SinglePrecision::FromRational(Rational(BigInteger::PowerOfTen(40)))));
}

TEST(SinglePrecisionTest, PowIsTheDoublePowRoundedOnce) {
    for (int level : {0, 1, 10, 38, 39, 50, 100, 1000}) {
        // The base is widened from the single, so pow sees 1.1f and not the double 1.1, and the
        // result is rounded to a single once at the end. At level 1000 the power is about 10^41,
        // so both sides are infinite and still compare equal.
        const float expected = static_cast<float>(std::pow(static_cast<double>(1.1f), static_cast<double>(level)));
        EXPECT_EQ(SinglePrecision::Pow(1.1f, static_cast<float>(level)), expected) << level;
    }
    EXPECT_EQ(SinglePrecision::Pow(1.25f, 2.0f), 1.5625f);
    // 1.6^1000 is about 10^204, which a double still holds; the infinity arises in the conversion
    // to a single.
    EXPECT_TRUE(std::isinf(SinglePrecision::Pow(1.6f, 1000.0f)));
}

}  // namespace
}  // namespace ulvo
