// BigInteger: a signed arbitrary-precision integer value type over GMP, with decimal text in and out.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace ulvo {

// Thrown when a text that should hold a decimal integer does not; the message names the text.
class BigIntegerParseError : public std::invalid_argument {
public:
    explicit BigIntegerParseError(std::string_view text);
};

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(int64_t value);  // NOLINT: implicit, so small literals mix with big amounts
    explicit BigInteger(mpz_class value) : value_(std::move(value)) {}

    // Parses an optional sign followed by one or more decimal digits; anything else throws
    // BigIntegerParseError.
    static BigInteger Parse(std::string_view text);
    // As Parse, but a malformed text reads as nothing.
    static std::optional<BigInteger> TryParse(std::string_view text);
    // True when text is an optional sign followed by one or more decimal digits.
    static bool IsDecimalInteger(std::string_view text);

    // base ^ exponent; exponent 0 gives 1.
    static BigInteger Pow(const BigInteger& base, uint32_t exponent);
    // 10 ^ exponent.
    static BigInteger PowerOfTen(uint32_t exponent);

    // Full decimal text, "-" in front of a negative value. The last two large amounts converted
    // either way on a thread are remembered there, so converting one back costs a comparison.
    std::string ToString() const;
    // The text ToString gives when this thread has it remembered, else null; valid until the
    // thread's next conversion.
    const std::string* KnownText() const;
    // Number of decimal digits of the magnitude without leading zeros; 1 for zero.
    size_t DigitCount() const;
    // -1, 0 or 1.
    int Sign() const { return sgn(value_); }
    bool FitsInt64() const;
    // The value as int64_t when FitsInt64(); otherwise the low 64 bits of the magnitude, signed.
    int64_t ToInt64() const;

    const mpz_class& Value() const { return value_; }
    mpz_class& Value() { return value_; }

    BigInteger operator-() const { return BigInteger(mpz_class(-value_)); }
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    // Quotient cut toward zero; a zero divisor throws std::domain_error.
    BigInteger& operator/=(const BigInteger& other);
    // Remainder with the sign of the dividend; a zero divisor throws std::domain_error.
    BigInteger& operator%=(const BigInteger& other);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        const int c = cmp(a.value_, b.value_);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    mpz_class value_;
};

}  // namespace ulvo
