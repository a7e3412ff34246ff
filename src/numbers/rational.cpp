// Rational over mpq_class: exact arithmetic, powers, floor and the single-precision bridges.
#include "numbers/rational.h"

#include <ostream>
#include <stdexcept>

#include "numbers/single_precision.h"

namespace ulvo {

// Canonicalizing moves the sign to the numerator and divides out common factors, so 6 and -4
// become -3/2. Comparison, Pow and Floor all rely on that form.
Rational::Rational(const BigInteger& numerator, const BigInteger& denominator) {
    if (denominator.Sign() == 0) throw std::domain_error("Rational with a zero denominator");
    value_.get_num() = numerator.Value();
    value_.get_den() = denominator.Value();
    value_.canonicalize();
}

Rational::Rational(mpq_class value) : value_(std::move(value)) { value_.canonicalize(); }

Rational Rational::FromSingle(float value) { return SinglePrecision::ToRational(value); }

float Rational::ToSingle() const { return SinglePrecision::FromRational(*this); }

Rational Rational::Pow(int64_t exponent) const {
    if (exponent == 0) return Rational(1);
    if (exponent < 0 && sgn(value_) == 0) throw std::domain_error("zero to a negative power");
    // Negating in unsigned arithmetic gives the magnitude of every negative exponent, even the
    // smallest int64_t, whose signed negation would overflow. For -3 it yields 3.
    const uint64_t e = exponent < 0 ? uint64_t(0) - static_cast<uint64_t>(exponent) : static_cast<uint64_t>(exponent);
    // unsigned long has only 32 bits on some platforms; this limit keeps the casts below from
    // dropping high bits.
    if (e > 0xFFFFFFFFu) throw std::domain_error("exponent out of range");
    // In lowest terms p/q, p^e/q^e is in lowest terms too, so no reduction is needed.
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), value_.get_num_mpz_t(), static_cast<unsigned long>(e));
    mpz_pow_ui(den.get_mpz_t(), value_.get_den_mpz_t(), static_cast<unsigned long>(e));
    Rational result;
    if (exponent > 0) {
        result.value_.get_num() = std::move(num);
        result.value_.get_den() = std::move(den);
    } else {
        // The reciprocal keeps lowest terms; only the sign moves to the numerator.
        if (sgn(num) < 0) {
            // Both parts flip so that the swap below leaves a positive denominator: (-2/3)^-3
            // starts as -8 and 27, turns into 8 and -27, and ends as -27/8.
            num = -num;
            den = -den;
        }
        result.value_.get_num() = std::move(den);
        result.value_.get_den() = std::move(num);
    }
    return result;
}

BigInteger Rational::Floor() const {
    mpz_class q;
    // fdiv rounds toward negative infinity, so -7/2 gives -4 where a cut toward zero would give
    // -3.
    mpz_fdiv_q(q.get_mpz_t(), value_.get_num_mpz_t(), value_.get_den_mpz_t());
    return BigInteger(std::move(q));
}

std::string Rational::ToString() const { return value_.get_str(10); }

Rational& Rational::operator+=(const Rational& other) {
    value_ += other.value_;
    return *this;
}

Rational& Rational::operator-=(const Rational& other) {
    value_ -= other.value_;
    return *this;
}

Rational& Rational::operator*=(const Rational& other) {
    value_ *= other.value_;
    return *this;
}

Rational& Rational::operator/=(const Rational& other) {
    // GMP answers a zero divisor with a fatal arithmetic signal, not an exception, so the test has
    // to come before the division. The value is still untouched when this throws.
    if (other.Sign() == 0) throw std::domain_error("Rational division by zero");
    value_ /= other.value_;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Rational& value) { return out << value.ToString(); }

}  // namespace ulvo
