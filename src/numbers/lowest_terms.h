// The lowest-terms form of a huge fraction, when that form is small, without the huge gcd.
#pragma once

#include <optional>
#include <utility>

#include <gmpxx.h>

namespace ulvo {

class LowestTerms {
public:
    // p / q equal to x / y in lowest terms (q > 0) when p and q both have at most `bits` bits;
    // nothing when either has more. Needs y > 0. For 0 <= x <= y the cost depends on bits, not on
    // the size of x and y: a continued fraction of their leading 2 bits + 64 bits, and one exact
    // check, where reducing x / y would take a gcd of the whole numbers (43 ms at 625,000 bits).
    static std::optional<std::pair<mpz_class, mpz_class>> IfWithin(const mpz_class& x, const mpz_class& y, size_t bits);
};

}  // namespace ulvo
