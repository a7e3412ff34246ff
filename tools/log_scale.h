// Big numbers on a logarithmic scale, for the simulated player's comparisons and the plots' axes.
#pragma once

#include <cmath>
#include <limits>

#include "numbers/big_integer.h"

namespace ulvo::tool {

// log10 of a positive whole number of any size; minus infinity for 0 and below.
inline double Log10(const BigInteger& value) {
    if (value.Sign() <= 0) return -std::numeric_limits<double>::infinity();
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, value.Value().get_mpz_t());
    return std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0);
}

// Where a big number sits on a digit-count axis: its digit count, with the fraction that the
// leading digits give (1 → 1.0, 99 → 2.996, 100 → 3.0); 0 for 0 and below.
inline double DigitScale(const BigInteger& value) { return value.Sign() <= 0 ? 0 : Log10(value) + 1; }

}  // namespace ulvo::tool
