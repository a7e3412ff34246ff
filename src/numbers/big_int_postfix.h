// BigIntPostfix: the short text form of big amounts (leading digits plus a magnitude suffix).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/big_integer.h"

namespace ulvo {

// The short form of an amount x is ConvertBigIntegerToSixDigits(x) + BuildPostfix(x, 27).
// Both halves are derived from the grouped decimal text (GroupDigits) but compute only the digit
// count and the leading digits, so a number of 10,000 digits costs microseconds.
class BigIntPostfix {
public:
    // The grouped decimal text: "-" for a negative value, a left fill of spaces above 24 digits so
    // that the first group is three wide, a "." before every trailing group of three and a line
    // break after every 8th dot. 1234567 -> "1.234.567".
    static std::string GroupDigits(const BigInteger& x);

    // Leading digits: up to 3 digits as they are; 4 and 5 digits in full without a dot; from 6
    // digits the first group, ".", the second group (no rounding), with the fill spaces in front
    // above 24 digits. 123456 -> "123.456", 1234567 -> "1.234".
    static std::string ConvertBigIntegerToSixDigits(const BigInteger& x);

    // Magnitude suffix: none below 6 digits, then K, M, B, T and GetColumnName(startIndex + k)
    // with k = (digits - 4) / 3 from k = 4 on.
    static std::string BuildPostfix(const BigInteger& x, int32_t startIndex);

    // Spreadsheet column name of index (bijective base 26): 1 -> A, 27 -> AA, 703 -> AAA.
    // An index below 1 gives an empty text.
    static std::string GetColumnName(int32_t index);

    // The inverse of GetColumnName, case-insensitive: AA -> 27. Saturates at the 32-bit range.
    static int32_t GetColumnIndex(std::string_view name);

    // The short form: ConvertBigIntegerToSixDigits(x) followed by BuildPostfix(x, 27).
    static std::string ShortForm(const BigInteger& x);
};

}  // namespace ulvo
