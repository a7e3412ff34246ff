// The enemy hit points computed as the rule is written: exact fractions in lowest terms after every
// step, the growing product multiplied factor by factor. Slow, and plainly right: the tests check
// GameFormulas::GetEnemyHealth against it and the benchmarks time it as the baseline.
#pragma once

#include <cstdint>

#include "numbers/big_integer.h"
#include "numbers/rational.h"

namespace ulvo::testing {

// Keeps the growing product between calls so that a table walked upwards multiplies each factor
// once; each level's product is still the factor-by-factor one.
class EnemyHealthReference {
public:
    BigInteger Health(int32_t level, bool isBoss) {
        const Rational base(10);
        const Rational first = Rational::FromSingle(1.55f), second = Rational::FromSingle(1.145f);
        Rational hp;
        if (level <= 70) {
            hp = base * (first.Pow(level - 1) + Rational(level - 1));
        } else if (level <= 325) {
            hp = base * (second.Pow(level - 70) * first.Pow(69) + Rational(69));
        } else if (level <= 3500) {
            hp = base * (Product(level) * second.Pow(255) * first.Pow(69) + Rational(139));
        } else {
            const Rational exponent = Rational::FromSingle(466.66666f);
            const BigInteger ceiling = -((-exponent).Floor());
            hp = base * Rational(level - 1) +
                 Rational::FromSingle(1.24f) *
                     Rational(BigInteger::PowerOfTen(static_cast<uint32_t>(ceiling.ToInt64()))) *
                     Rational::FromSingle(1.545f).Pow(level - 3499);
        }
        if (isBoss) hp *= Rational(level % 10 == 0 ? 10 : 5);
        return hp.Floor();
    }

    // GetEnemyHPProductValue(326, dest) factor by factor (dest >= 326).
    Rational Product(int32_t dest) {
        const int32_t n = dest == 326 ? 1 : dest - 326;
        if (n < steps_) {
            steps_ = 0;
            product_ = Rational(1);
        }
        const Rational step = Rational::FromSingle(0.001f), start = Rational::FromSingle(1.145f);
        for (; steps_ < n; ++steps_) {
            const int32_t a = steps_ + 1;
            const float q = Rational(BigInteger(a + 326 - 2), BigInteger(326 - 1)).ToSingle();
            product_ *= step * Rational(static_cast<int64_t>(q)) + start;
        }
        return product_;
    }

private:
    int32_t steps_ = 0;
    Rational product_{1};
};

}  // namespace ulvo::testing
