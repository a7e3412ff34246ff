// Tests of the short number form: grouped text, leading digits, suffixes and column names.
#include "numbers/big_int_postfix.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

BigInteger N(const char* text) { return BigInteger::Parse(text); }
BigInteger Ten(uint32_t e) { return BigInteger::PowerOfTen(e); }

// Up to five digits the number stays whole; from six on it becomes its first group plus three more
// digits, cut and not rounded: 999999 gives 999.999K, not 1.000M. K, M, B and T stand in the
// places of AA to AD, which is why 10^15 continues with AE. From 25 digits on, blanks fill the
// first group to three places.
TEST(BigIntPostfixTest, ShortFormByDigitCount) {
    const struct {
        BigInteger x;
        const char* expected;
    } cases[] = {
        {N("0"), "0"},
        {N("999"), "999"},
        {N("1000"), "1000"},
        {N("12345"), "12345"},
        {N("99999"), "99999"},
        {N("100000"), "100.000K"},
        {N("123456"), "123.456K"},
        {N("999999"), "999.999K"},
        {N("1000000"), "1.000M"},
        {N("12345678"), "12.345M"},
        {N("123456789"), "123.456M"},
        {N("1234567890"), "1.234B"},
        {Ten(12), "1.000T"},
        {Ten(15), "1.000AE"},
        {Ten(18), "1.000AF"},
        {Ten(21), "1.000AG"},
        {Ten(24), "  1.000AH"},
        {Ten(25), " 10.000AH"},
        {Ten(26), "100.000AH"},
        {Ten(27) * N("1999"), "  1.999AJ"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigIntPostfix::ShortForm(c.x), c.expected) << c.x;
}

TEST(BigIntPostfixTest, LongNumbersNeedOnlyTheirLeadingDigits) {
    // 468 digits: the suffix of 27 + 154, and no fill because 468 is a multiple of 3.
    const BigInteger hp = N("2959911") * Ten(461) + N("35000");
    // 468 digits make 156 groups; leaving out the first and counting K as 0 gives 154, and 27 +
    // 154 = 181 = 6 x 26 + 25, which reads F, Y.
    EXPECT_EQ(BigIntPostfix::BuildPostfix(hp, 27), "FY");
    EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(hp), "295.991");
    // 10,000 digits: 10000 mod 3 = 1, two fill spaces; k = 3332 -> column 3359.
    const BigInteger big = N("987654321") * Ten(9991);
    EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(big), "  9.876");
    EXPECT_EQ(BigIntPostfix::BuildPostfix(big, 27), BigIntPostfix::GetColumnName(27 + 3332));
    // The fast path agrees with splitting the grouped text.
    for (uint32_t digits = 25; digits <= 60; ++digits) {
        // 10^digits - 7 has exactly that many digits, so the loop meets all three lengths of the
        // first group.
        const BigInteger x = Ten(digits) - BigInteger(7);
        const std::string grouped = BigIntPostfix::GroupDigits(x);
        // With 25 digits the text starts "  9.999", so the dot is at index 3 and the cut keeps
        // seven characters, fill included.
        const size_t firstDot = grouped.find('.');
        EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(x), grouped.substr(0, firstDot + 4)) << digits;
    }
}

TEST(BigIntPostfixTest, GroupedTextHasDotsFillAndLineBreaks) {
    EXPECT_EQ(BigIntPostfix::GroupDigits(N("1234567")), "1.234.567");
    EXPECT_EQ(BigIntPostfix::GroupDigits(N("123")), "123");
    EXPECT_EQ(BigIntPostfix::GroupDigits(N("1000")), "1.000");
    // The sign is not a digit of the first group: four digits still split as 1 and 3.
    EXPECT_EQ(BigIntPostfix::GroupDigits(N("-1000")), "-1.000");
    // 25 digits: two fill spaces and 8 dots, the last followed by a line break.
    EXPECT_EQ(BigIntPostfix::GroupDigits(Ten(24)), "  1.000.000.000.000.000.000.000.\n000");
    EXPECT_EQ(BigIntPostfix::GroupDigits(Ten(25)), " 10.000.000.000.000.000.000.000.\n000");
    // 24 digits need seven dots and get neither fill nor a line break; the break comes only after
    // the eighth dot.
    EXPECT_EQ(BigIntPostfix::GroupDigits(Ten(23)), "100.000.000.000.000.000.000.000");
}

TEST(BigIntPostfixTest, NegativeAmountsKeepTheirSignInTheFirstPart) {
    EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(N("-5")), "-5");
    EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(N("-1000")), "-1000");
    EXPECT_EQ(BigIntPostfix::ConvertBigIntegerToSixDigits(N("-12345")), "-12.345");
    EXPECT_EQ(BigIntPostfix::ShortForm(N("-1234567")), "-1.234M");
}

// The names count in base 26 without a zero digit, so Z (26) is followed by AA (27). Example: ALL
// = 1 x 676 + 12 x 26 + 12 = 1000.
TEST(BigIntPostfixTest, ColumnNamesAndTheirInverse) {
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {{1, "A"},    {26, "Z"},   {27, "AA"},   {31, "AE"},    {52, "AZ"},     {53, "BA"},
                 {181, "FY"}, {702, "ZZ"}, {703, "AAA"}, {1000, "ALL"}, {18278, "ZZZ"}, {18279, "AAAA"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BigIntPostfix::GetColumnName(c.index), c.name) << c.index;
        EXPECT_EQ(BigIntPostfix::GetColumnIndex(c.name), c.index) << c.name;
    }
    EXPECT_EQ(BigIntPostfix::GetColumnIndex("ae"), 31);
    // Names start at index 1, so zero and negative indexes give an empty name instead of an error.
    EXPECT_EQ(BigIntPostfix::GetColumnName(0), "");
    EXPECT_EQ(BigIntPostfix::GetColumnName(-5), "");
    // Sixteen letters stand for far more than 32 bits hold; the result stops at INT32_MAX instead
    // of wrapping.
    EXPECT_EQ(BigIntPostfix::GetColumnIndex("ZZZZZZZZZZZZZZZZ"), INT32_MAX);
}

}  // namespace
}  // namespace ulvo
