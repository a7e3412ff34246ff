// Luhn check digits across the list, text and integer forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/check_digit_extension.h"

namespace ulvo {
namespace {

using CDE = CheckDigitExtension;

// Luhn doubles every second digit starting from the right, takes 9 off results above 9, and the
// check digit fills the sum up to a multiple of ten. For "18", 8 becomes 16 and then 7, plus 1 is
// 8, so the digit is 2.
TEST(CheckDigitExtensionTest, CheckDigitOfEveryForm) {
    struct Case {
        std::string text;
        int check;
    };
    // 79927398713 is the classic worked example; 7992739871 -> 3.
    for (const Case& c : std::vector<Case>{{"", 0}, {"7", 5}, {"123", 0}, {"7992739871", 3}, {"0", 0}, {"18", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDE::CheckDigit(CDE::ToDigitList(c.text)), c.check);
        EXPECT_EQ(CDE::CheckDigit(c.text), std::string(1, static_cast<char>('0' + c.check)));
        // An empty text has no integer form, and std::stoll would throw on it.
        if (c.text.empty()) continue;
        const int64_t value = std::stoll(c.text);
        EXPECT_EQ(CDE::CheckDigit(value), c.check);
        // 7992739871 does not fit 32 bits, so it is tried in the 64-bit form only.
        if (value <= INT32_MAX) {
            EXPECT_EQ(CDE::CheckDigit(static_cast<int32_t>(value)), c.check);
        }
    }
}

TEST(CheckDigitExtensionTest, AppendKeepsTheListAndShiftsIntegers) {
    std::vector<int> digits{1, 2, 3};
    std::vector<int>& same = CDE::AppendCheckDigit(digits);
    // The list form appends in place and returns the caller's own list, not a copy.
    EXPECT_EQ(&same, &digits);
    EXPECT_EQ(digits, (std::vector<int>{1, 2, 3, 0}));

    EXPECT_EQ(CDE::AppendCheckDigit(std::string("7992739871")), "79927398713");
    // The integer forms move the value one decimal place and add the digit: 7 * 10 + 5.
    EXPECT_EQ(CDE::AppendCheckDigit(int32_t{7}), 75);
    EXPECT_EQ(CDE::AppendCheckDigit(int64_t{123}), 1230);
    EXPECT_EQ(CDE::AppendCheckDigit(int64_t{7992739871}), 79927398713);
}

TEST(CheckDigitExtensionTest, Validation) {
    EXPECT_TRUE(CDE::HasValidCheckDigit(std::string("75")));
    EXPECT_TRUE(CDE::HasValidCheckDigit(std::string("79927398713")));
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::string("79927398710")));
    // The check digit for 5 is 9, since 5 doubles to 10 and counts as 1, so 7 is refused.
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::string("57")));  // a swap of neighbours is caught
    EXPECT_TRUE(CDE::HasValidCheckDigit(int32_t{75}));
    EXPECT_TRUE(CDE::HasValidCheckDigit(int64_t{79927398713}));
    EXPECT_FALSE(CDE::HasValidCheckDigit(int32_t{76}));
    EXPECT_TRUE(CDE::HasValidCheckDigit(std::vector<int>{0}));  // no digits before it: check digit 0
}

TEST(CheckDigitExtensionTest, NonDigitsAreSafeAndNeverValid) {
    // With no digits there is no last one to test, so empty input is invalid, although CheckDigit
    // gives 0 for it.
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::vector<int>{}));
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::string("")));
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::string("7a5")));
    // 15 ends in the 5 that would be right after 7, but an element above 9 is not a digit and is
    // refused rather than reduced.
    EXPECT_FALSE(CDE::HasValidCheckDigit(std::vector<int>{7, 15}));
    // A negative value's "-" adds nothing, so its check digit is that of its magnitude.
    EXPECT_EQ(CDE::CheckDigit(int32_t{-7}), 5);
    // The magnitude of INT64_MIN does not fit int64_t, so the expected value is built from its
    // digits as text.
    EXPECT_EQ(CDE::CheckDigit(INT64_MIN), CDE::CheckDigit(CDE::ToDigitList("9223372036854775808")));
    // The sign stays in the list as its character code less 48, which is -3, and the check digit
    // calculation skips it.
    EXPECT_EQ(CDE::ToDigitList(int32_t{-12}), (std::vector<int>{'-' - 48, 1, 2}));
    // Bytes on both sides of the digit range, and a space, add nothing to the sum; 0xff is
    // negative where char is signed.
    const std::string odd = CDE::CheckDigit(std::string("\xff\x01 12"));
    EXPECT_EQ(odd, CDE::CheckDigit(std::string("12")));
}

}  // namespace
}  // namespace ulvo
