// BigInteger over mpz_class: parsing, text, digit counts and arithmetic.
#include "numbers/big_integer.h"

#include <array>
#include <ostream>

#include "platform/core/quoted.h"

namespace ulvo {
namespace {

// Amounts of this many digits and more are remembered when converted.
constexpr size_t MEMO_DIGITS = 4096;

// The last large amounts this thread converted between text and value, with their text in the
// form ToString gives. An amount written out as text is often read back soon (the gold after a
// credit, by the next reader of the profile), and telling two texts or values apart costs one
// comparison where a conversion of 188,000 digits costs about 10 ms.
class ConversionMemo {
public:
    const std::string* TextOf(const mpz_class& value) const {
        for (const Entry& e : entries_)
            if (e.used && e.value == value) return &e.text;
        return nullptr;
    }
    const mpz_class* ValueOf(std::string_view text) const {
        for (const Entry& e : entries_)
            if (e.used && e.text == text) return &e.value;
        return nullptr;
    }
    void Remember(std::string_view text, const mpz_class& value) {
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e.text.assign(text);
        e.value = value;
        e.used = true;
    }

private:
    struct Entry {
        std::string text;
        mpz_class value;
        bool used = false;
    };
    std::array<Entry, 2> entries_;
    size_t next_ = 0;
};

thread_local ConversionMemo conversions;

// True when text is what ToString gives for its value: no plus sign and no leading zero.
bool InToStringForm(std::string_view text) {
    const std::string_view digits = text.substr(text.front() == '-' ? 1 : 0);
    return text.front() != '+' && (digits.size() == 1 || digits.front() != '0');
}

}  // namespace

BigIntegerParseError::BigIntegerParseError(std::string_view text)
    : std::invalid_argument("not a decimal integer: " + Quoted(text)) {}

BigInteger::BigInteger(int64_t value) {
    // mpz_class has no int64_t constructor on every platform; go through the sign and magnitude.
    if (value >= 0) {
        // The import reads the eight bytes as one unsigned word in native byte order, so only a
        // non-negative value can go in directly.
        mpz_import(value_.get_mpz_t(), 1, 1, sizeof(uint64_t), 0, 0, &value);
    } else {
        // Unsigned wraparound gives the magnitude even for INT64_MIN, where -value would overflow:
        // -5 becomes 5, and INT64_MIN becomes 2^63.
        const uint64_t magnitude = uint64_t(0) - static_cast<uint64_t>(value);
        mpz_import(value_.get_mpz_t(), 1, 1, sizeof(uint64_t), 0, 0, &magnitude);
        value_ = -value_;
    }
}

bool BigInteger::IsDecimalInteger(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Rejects both an empty text and a lone sign.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    const bool large = text.size() >= MEMO_DIGITS;
    if (large)
        if (const mpz_class* known = conversions.ValueOf(text)) return BigInteger(*known);
    if (!IsDecimalInteger(text)) return std::nullopt;
    const std::string_view whole = text;
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    BigInteger result;
    mpz_set_str(result.value_.get_mpz_t(), std::string(text).c_str(), 10);
    if (negative) result.value_ = -result.value_;
    if (large && InToStringForm(whole)) conversions.Remember(whole, result.value_);
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed) throw BigIntegerParseError(text);
    return std::move(*parsed);
}

BigInteger BigInteger::Pow(const BigInteger& base, uint32_t exponent) {
    BigInteger result;
    mpz_pow_ui(result.value_.get_mpz_t(), base.value_.get_mpz_t(), exponent);
    return result;
}

BigInteger BigInteger::PowerOfTen(uint32_t exponent) {
    BigInteger result;
    mpz_ui_pow_ui(result.value_.get_mpz_t(), 10, exponent);
    return result;
}

std::string BigInteger::ToString() const {
    if (mpz_sizeinbase(value_.get_mpz_t(), 10) < MEMO_DIGITS) return value_.get_str(10);
    if (const std::string* known = conversions.TextOf(value_)) return *known;
    std::string text = value_.get_str(10);
    conversions.Remember(text, value_);
    return text;
}

const std::string* BigInteger::KnownText() const {
    if (mpz_sizeinbase(value_.get_mpz_t(), 10) < MEMO_DIGITS) return nullptr;
    return conversions.TextOf(value_);
}

size_t BigInteger::DigitCount() const {
    // mpz_sizeinbase is exact or one too large; one comparison with a power of ten settles it.
    const size_t estimate = mpz_sizeinbase(value_.get_mpz_t(), 10);
    // The count is never below one, so an estimate of 1 is already exact; this also covers zero.
    if (estimate <= 1) return 1;
    mpz_class bound;
    mpz_ui_pow_ui(bound.get_mpz_t(), 10, estimate - 1);
    // With an estimate of 4 the bound is 1000: 999 is below it and counts 3 digits, 1000 is not
    // and counts 4. The comparison ignores the sign.
    return mpz_cmpabs(value_.get_mpz_t(), bound.get_mpz_t()) < 0 ? estimate - 1 : estimate;
}

// In base 2 the size is exact and ignores the sign, so magnitudes up to 2^63 - 1 pass.
bool BigInteger::FitsInt64() const { return mpz_sizeinbase(value_.get_mpz_t(), 2) <= 63; }

int64_t BigInteger::ToInt64() const {
    uint64_t magnitude = 0;
    if (sgn(value_) != 0) {
        // Only the magnitude's low 64 bits: mpz_export writes every word of its operand, and a
        // larger value would run past magnitude.
        mpz_class low = abs(value_);
        mpz_tdiv_r_2exp(low.get_mpz_t(), low.get_mpz_t(), 64);
        mpz_export(&magnitude, nullptr, -1, sizeof(uint64_t), 0, 0, low.get_mpz_t());
    }
    // Negate in unsigned arithmetic so that INT64_MIN comes out without overflow.
    return static_cast<int64_t>(sgn(value_) < 0 ? uint64_t(0) - magnitude : magnitude);
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    value_ += other.value_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    value_ -= other.value_;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    value_ *= other.value_;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // Tested before the call because GMP raises a fatal signal on a zero divisor instead of
    // throwing.
    if (other.Sign() == 0) throw std::domain_error("BigInteger division by zero");
    mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

// Pairs with operator/= so that a == (a / b) * b + a % b: -7 / 2 is -3 and -7 % 2 is -1.
BigInteger& BigInteger::operator%=(const BigInteger& other) {
    if (other.Sign() == 0) throw std::domain_error("BigInteger division by zero");
    mpz_tdiv_r(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace ulvo
