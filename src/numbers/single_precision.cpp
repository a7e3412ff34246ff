// The balance's single-precision rules: pow through double, continued fractions, decimal bridge.
#include "numbers/single_precision.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ulvo {
namespace {

// A continued fraction's convergents, folded one term at a time.
struct Convergents {
    mpz_class p{1}, q{0}, prevP{0}, prevQ{1};

    void Add(const mpz_class& term) {
        mpz_class nextP = term * p + prevP;
        mpz_class nextQ = term * q + prevQ;
        prevP = std::move(p);
        prevQ = std::move(q);
        p = std::move(nextP);
        q = std::move(nextQ);
    }

    Rational Value() const { return Rational(BigInteger(p), BigInteger(q)); }
};

mpz_class WholeTerm(float whole) {
    mpz_class term;
    mpz_set_d(term.get_mpz_t(), static_cast<double>(whole));
    return term;
}

// floor(n / d) rounded half to even, for n >= 0 and d > 0.
mpz_class RoundHalfEven(const mpz_class& n, const mpz_class& d) {
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    const int c = cmp(mpz_class(remainder * 2), d);
    if (c > 0 || (c == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    return quotient;
}

}  // namespace

float SinglePrecision::Pow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

Rational SinglePrecision::ToRational(float value) {
    if (!std::isfinite(value)) throw std::domain_error("not a finite single value: " + std::to_string(value));
    // Enough for any float: the denominators grow at least like Fibonacci numbers, and past 2^150
    // every convergent converts back exactly.
    constexpr int MAX_TERMS = 400;

    Convergents convergents;
    float previousError = FLT_MAX;
    const float t0 = std::trunc(value);
    float fraction = value - t0;
    convergents.Add(WholeTerm(t0));
    for (int terms = 1;; ++terms) {
        const float back = FromRational(convergents.Value());
        const float error = std::fabs(back - value);
        if (error == 0.0f || error >= previousError) break;
        previousError = error;
        if (fraction == 0.0f || terms >= MAX_TERMS) break;
        const float inverse = 1.0f / fraction;
        if (!std::isfinite(inverse)) break;  // a subnormal remainder: no further term is representable
        const float term = std::trunc(inverse);
        fraction = inverse - term;
        convergents.Add(WholeTerm(term));
    }
    return convergents.Value();
}

float SinglePrecision::FromRational(const Rational& value) {
    const mpq_class& v = value.Value();
    if (sgn(v) == 0) return 0.0f;
    const bool negative = sgn(v) < 0;
    const mpz_class num = abs(v.get_num());
    const mpz_class& den = v.get_den();

    // A 96-bit decimal mantissa holds about 29 significant digits; the whole part's digits
    // leave the rest for the fraction, never more than 28.
    static const mpz_class MANTISSA_LIMIT = mpz_class(1) << 96;
    mpz_class whole = num / den;
    const long wholeDigits = sgn(whole) == 0 ? 0 : static_cast<long>(mpz_sizeinbase(whole.get_mpz_t(), 10));
    long scale = std::min(28L, 29L - wholeDigits);
    if (scale < 0) scale = 0;
    mpz_class mantissa;
    for (;; --scale) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale));
        mantissa = RoundHalfEven(num * power, den);
        if (mantissa < MANTISSA_LIMIT || scale == 0) break;
    }
    // strtod rounds the decimal text to the nearest double.
    const std::string text = mantissa.get_str(10) + "e-" + std::to_string(scale);
    const double d = std::strtod(text.c_str(), nullptr);
    const float f = static_cast<float>(d);
    return negative ? -f : f;
}

BigInteger SinglePrecision::WholePart(float value) {
    if (std::isnan(value)) return BigInteger(0);
    if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
    return BigInteger(WholeTerm(value));  // mpz_set_d cuts toward zero
}

std::string SinglePrecision::ToText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

}  // namespace ulvo
