// Rational: an exact fraction of two big integers, always in lowest terms with a positive denominator.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

#include <gmpxx.h>

#include "numbers/big_integer.h"

namespace ulvo {

class Rational {
public:
    Rational() = default;
    Rational(int64_t value) : value_(BigInteger(value).Value()) {}  // NOLINT: exact, so implicit
    Rational(const BigInteger& value) : value_(value.Value()) {}    // NOLINT: exact, so implicit
    // numerator / denominator, reduced; a zero denominator throws std::domain_error.
    Rational(const BigInteger& numerator, const BigInteger& denominator);
    explicit Rational(mpq_class value);

    // Single-precision value to exact fraction by the balance's continued-fraction rule.
    static Rational FromSingle(float value);
    // Exact fraction to single precision through a 28-digit decimal and double precision.
    float ToSingle() const;

    // this ^ exponent; exponent 0 gives 1, a negative exponent the reciprocal of the positive power.
    // Zero to a negative power throws std::domain_error.
    Rational Pow(int64_t exponent) const;
    // The largest integer not above the value.
    BigInteger Floor() const;

    BigInteger Numerator() const { return BigInteger(value_.get_num()); }
    BigInteger Denominator() const { return BigInteger(value_.get_den()); }
    int Sign() const { return sgn(value_); }
    const mpq_class& Value() const { return value_; }
    // "p/q", or "p" for a whole number.
    std::string ToString() const;

    Rational operator-() const { return Rational(mpq_class(-value_)); }
    Rational& operator+=(const Rational& other);
    Rational& operator-=(const Rational& other);
    Rational& operator*=(const Rational& other);
    // A zero divisor throws std::domain_error.
    Rational& operator/=(const Rational& other);

    friend Rational operator+(Rational a, const Rational& b) { return a += b; }
    friend Rational operator-(Rational a, const Rational& b) { return a -= b; }
    friend Rational operator*(Rational a, const Rational& b) { return a *= b; }
    friend Rational operator/(Rational a, const Rational& b) { return a /= b; }

    friend bool operator==(const Rational& a, const Rational& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
        const int c = cmp(a.value_, b.value_);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    friend std::ostream& operator<<(std::ostream& out, const Rational& value);

private:
    mpq_class value_;
};

}  // namespace ulvo
