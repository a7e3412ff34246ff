// The single-precision rules of the balance: powers, single to exact fraction, and fraction to single.
#pragma once

#include <string>

#include "numbers/big_integer.h"
#include "numbers/rational.h"

namespace ulvo {

// The balance formulas mix 32-bit floats with exact fractions. These rules fix how the two meet,
// so that the same inputs give the same whole numbers on every platform.
class SinglePrecision {
public:
    // base ^ exponent as the double-precision pow of the two singles, rounded once to single.
    // (powf may differ in the last bit, which changes whole numbers downstream.)
    static float Pow(float base, float exponent);

    // Single to exact fraction by continued fractions, every step on the value in single precision:
    // terms are taken until a convergent converts back to the value exactly, until the error stops
    // shrinking, or until the terms run out. A few decimal digits give that decimal fraction
    // (1.145 -> 229/200); other values give their exact base-2 fraction. A value that is not
    // finite throws std::domain_error.
    static Rational ToRational(float value);

    // Exact fraction to single precision: rounded (half to even) to a decimal of at most 28
    // fractional digits within a 96-bit mantissa, read as the nearest double, then rounded to single.
    static float FromRational(const Rational& value);

    // The whole part cut toward zero, exactly, however large. An infinity stands for the largest
    // finite single of its sign; NaN gives 0.
    static BigInteger WholePart(float value);

    // The shortest general text of up to seven significant digits, as shown to the player
    // (2.56, 1.5625, 9.313226, 6; 1E+08 past seven whole digits).
    static std::string ToText(float value);
};

}  // namespace ulvo
