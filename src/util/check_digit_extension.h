// Luhn (modulus 10) check digits on digit lists, digit texts and integers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

// Every operation comes in four forms: a digit list (leftmost digit first), a digit text, a 32-bit
// and a 64-bit integer (its decimal digits). Entries outside 0-9 (a character other than a digit, the
// "-" of a negative value) are not digits: they add nothing to the sum and never validate.
class CheckDigitExtension {
public:
    // Entry d is the digit sum of 2 x d: the doubling table of the Luhn rule.
    static constexpr std::array<int, 10> Results{0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

    // The check digit (0-9) of the digits; 0 for no digits.
    static int CheckDigit(const std::vector<int>& digits);
    // The check digit of the text's digits, as a one-character text.
    static std::string CheckDigit(std::string_view digits);
    static int CheckDigit(int32_t value);
    static int CheckDigit(int64_t value);

    // Appends the check digit to digits and returns the same list.
    static std::vector<int>& AppendCheckDigit(std::vector<int>& digits);
    // The text followed by its check digit.
    static std::string AppendCheckDigit(std::string_view digits);
    // value x 10 + its check digit; a value above max / 10 wraps around (two's complement).
    static int32_t AppendCheckDigit(int32_t value);
    static int64_t AppendCheckDigit(int64_t value);

    // True when the last digit is the check digit of the digits before it (false for no digits).
    static bool HasValidCheckDigit(const std::vector<int>& digits);
    static bool HasValidCheckDigit(std::string_view digits);
    static bool HasValidCheckDigit(int32_t value);
    static bool HasValidCheckDigit(int64_t value);

    // Helpers of the text and integer forms: character code - 48 for each character; an integer
    // goes through its decimal text.
    static std::vector<int> ToDigitList(std::string_view digits);
    static std::vector<int> ToDigitList(int32_t value);
    static std::vector<int> ToDigitList(int64_t value);
};

}  // namespace ulvo
