// Luhn check digits: the list form does the work, the other forms convert to it.
#include "util/check_digit_extension.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <type_traits>

namespace ulvo {
namespace {

bool IsDigit(int d) { return d >= 0 && d <= 9; }

int LuhnOf(std::span<const int> digits) {
    // The rightmost digit and every second one to its left are doubled, so the parity that stays
    // unchanged is fixed by the length.
    const size_t m = digits.size() % 2;
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i];
        if (!IsDigit(d)) continue;  // not a digit: nothing to look up
        sum += (i % 2 == m) ? d : CheckDigitExtension::Results[static_cast<size_t>(d)];
    }
    return sum * 9 % 10;
}

bool ValidLuhn(std::span<const int> digits) {
    if (digits.empty()) return false;
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    return digits.back() == LuhnOf(digits.first(digits.size() - 1));
}

template <typename Int>
std::vector<int> DigitsOfInteger(Int value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return CheckDigitExtension::ToDigitList(std::string_view(text, static_cast<size_t>(end - text)));
}

template <typename Int>
Int AppendTo(Int value, int check) {
    // Unsigned arithmetic keeps an overflowing value defined (it wraps) instead of undefined.
    using U = std::make_unsigned_t<Int>;
    return static_cast<Int>(static_cast<U>(value) * U{10} + static_cast<U>(check));
}

}  // namespace

int CheckDigitExtension::CheckDigit(const std::vector<int>& digits) { return LuhnOf(digits); }
std::string CheckDigitExtension::CheckDigit(std::string_view digits) {
    return std::string(1, static_cast<char>('0' + LuhnOf(ToDigitList(digits))));
}
int CheckDigitExtension::CheckDigit(int32_t value) { return LuhnOf(ToDigitList(value)); }
int CheckDigitExtension::CheckDigit(int64_t value) { return LuhnOf(ToDigitList(value)); }

std::vector<int>& CheckDigitExtension::AppendCheckDigit(std::vector<int>& digits) {
    digits.push_back(LuhnOf(digits));
    return digits;
}
std::string CheckDigitExtension::AppendCheckDigit(std::string_view digits) {
    return std::string(digits) + CheckDigit(digits);
}
int32_t CheckDigitExtension::AppendCheckDigit(int32_t value) { return AppendTo(value, CheckDigit(value)); }
int64_t CheckDigitExtension::AppendCheckDigit(int64_t value) { return AppendTo(value, CheckDigit(value)); }

bool CheckDigitExtension::HasValidCheckDigit(const std::vector<int>& digits) { return ValidLuhn(digits); }
bool CheckDigitExtension::HasValidCheckDigit(std::string_view digits) { return ValidLuhn(ToDigitList(digits)); }
bool CheckDigitExtension::HasValidCheckDigit(int32_t value) { return ValidLuhn(ToDigitList(value)); }
bool CheckDigitExtension::HasValidCheckDigit(int64_t value) { return ValidLuhn(ToDigitList(value)); }

std::vector<int> CheckDigitExtension::ToDigitList(std::string_view digits) {
    std::vector<int> list;
    list.reserve(digits.size());
    for (const char c : digits) list.push_back(static_cast<unsigned char>(c) - 48);
    return list;
}
std::vector<int> CheckDigitExtension::ToDigitList(int32_t value) { return DigitsOfInteger(value); }
std::vector<int> CheckDigitExtension::ToDigitList(int64_t value) { return DigitsOfInteger(value); }

}  // namespace ulvo
