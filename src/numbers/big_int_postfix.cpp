// BigIntPostfix: grouped text, leading digits and magnitude suffixes of big amounts.
#include "numbers/big_int_postfix.h"

#include <climits>

namespace ulvo {
namespace {

constexpr size_t FILL_ABOVE_DIGITS = 24;
constexpr int DOTS_PER_LINE = 8;

// Spaces that widen the first group to three characters for numbers above 24 digits.
std::string FillSpaces(size_t digits) {
    if (digits <= FILL_ABOVE_DIGITS) return {};
    return std::string((3 - digits % 3) % 3, ' ');
}

// The digit count of |x| and its first (up to) six digits: all that the short form needs.
struct Magnitude {
    size_t digits;
    std::string lead;
};

Magnitude Measure(const BigInteger& x) {
    // A large amount converted to text lately: its text has both at once.
    if (const std::string* text = x.KnownText()) {
        const std::string_view digits = std::string_view(*text).substr(x.Sign() < 0 ? 1 : 0);
        return {digits.size(), std::string(digits.substr(0, 6))};
    }
    const mpz_class magnitude = abs(x.Value());
    // mpz_sizeinbase is exact or one too large.
    const size_t estimate = mpz_sizeinbase(magnitude.get_mpz_t(), 10);
    if (estimate <= 32) {
        const std::string text = magnitude.get_str(10);
        return {text.size(), text.substr(0, 6)};
    }
    // One division by 10^(estimate - 7) leaves 7 digits when the estimate is exact and 6 when it
    // is one too large, so it gives the count and the leading digits together.
    mpz_class power, lead;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, estimate - 7);
    mpz_tdiv_q(lead.get_mpz_t(), magnitude.get_mpz_t(), power.get_mpz_t());
    const std::string text = lead.get_str(10);
    return {estimate - 7 + text.size(), text.substr(0, 6)};
}

std::string SixDigits(const BigInteger& x, const Magnitude& m) {
    const size_t n = m.digits;
    const std::string sign = x.Sign() < 0 ? "-" : "";
    if (n <= 3) return sign + m.lead;
    const size_t firstWidth = n % 3 == 0 ? 3 : n % 3;
    // The first part is what stands before the first dot of the grouped text, sign and fill included.
    const std::string first = sign + FillSpaces(n) + m.lead.substr(0, firstWidth);
    const std::string second = m.lead.substr(firstWidth, 3);
    if (n <= 6 && first.size() <= 2) return first + second;
    return first + "." + second;
}

std::string Postfix(size_t n, int32_t startIndex) {
    if (n < 6) return {};
    const size_t k = (n - 4) / 3;
    switch (k) {
        case 0: return "K";
        case 1: return "M";
        case 2: return "B";
        case 3: return "T";
        default: break;
    }
    const int64_t index = static_cast<int64_t>(startIndex) + static_cast<int64_t>(k);
    return BigIntPostfix::GetColumnName(index > INT32_MAX ? INT32_MAX : static_cast<int32_t>(index));
}

}  // namespace

std::string BigIntPostfix::GroupDigits(const BigInteger& x) {
    const mpz_class magnitude = abs(x.Value());
    const std::string digits = magnitude.get_str(10);
    const size_t n = digits.size();
    std::string out;
    out.reserve(n + n / 3 + n / 24 + 4);
    if (x.Sign() < 0) out += '-';
    out += FillSpaces(n);
    int dots = 0;
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        const size_t following = n - 1 - i;
        if (following > 0 && following % 3 == 0) {
            out += '.';
            if (++dots % DOTS_PER_LINE == 0) out += '\n';
        }
    }
    return out;
}

std::string BigIntPostfix::ConvertBigIntegerToSixDigits(const BigInteger& x) { return SixDigits(x, Measure(x)); }

std::string BigIntPostfix::BuildPostfix(const BigInteger& x, int32_t startIndex) {
    return Postfix(Measure(x).digits, startIndex);
}

std::string BigIntPostfix::GetColumnName(int32_t index) {
    if (index < 1) return {};
    int64_t i = static_cast<int64_t>(index) - 1;
    std::string name(1, static_cast<char>('A' + i % 26));
    while (i >= 26) {
        const int64_t j = i / 26 - 1;
        name.insert(name.begin(), static_cast<char>('A' + j % 26));
        if (i <= 701) break;
        i = j;
    }
    return name;
}

int32_t BigIntPostfix::GetColumnIndex(std::string_view name) {
    int64_t value = 0;
    for (char c : name) {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        value = value * 26 + (static_cast<int64_t>(static_cast<unsigned char>(upper)) - 64);
        if (value > INT32_MAX) return INT32_MAX;
        if (value < INT32_MIN) return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

std::string BigIntPostfix::ShortForm(const BigInteger& x) {
    // The two halves joined, measuring the number once.
    const Magnitude m = Measure(x);
    return SixDigits(x, m) + Postfix(m.digits, 27);
}

}  // namespace ulvo
