// Tests of BigInteger parsing, text, digit counts and the conversions it remembers.
#include "numbers/big_integer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "numbers/big_int_postfix.h"

namespace ulvo {
namespace {

// Reading normalises: a plus sign and leading zeros are dropped, and -0 loses its sign, so there
// is one zero to compare with.
TEST(BigIntegerTest, ParsesDecimalIntegersAndWritesThemBack) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {{"0", "0"},   {"-0", "0"},    {"+42", "42"},
                 {"007", "7"}, {"-15", "-15"}, {"123456789012345678901234567890", "123456789012345678901234567890"}};
    for (const auto& c : cases) EXPECT_EQ(BigInteger::Parse(c.text).ToString(), c.written) << c.text;
}

TEST(BigIntegerTest, RefusesTextsThatAreNotDecimalIntegers) {
    // At most one sign and then ASCII digits up to the end are accepted; the last entry consists
    // of digits too, but of another script. Both entry points must agree: TryParse answers with an
    // empty optional where Parse throws.
    for (const char* bad : {"", "-", "+", "1.5", "1e5", " 1", "1 ", "0x10", "abc", "12a", "--1", "١٢"}) {
        EXPECT_FALSE(BigInteger::TryParse(bad).has_value()) << bad;
        EXPECT_THROW(BigInteger::Parse(bad), BigIntegerParseError) << bad;
    }
}

TEST(BigIntegerTest, ParseErrorNamesTheTextAndCutsLongOnes) {
    try {
        BigInteger::Parse("12x");
        FAIL();
    } catch (const BigIntegerParseError& e) {
        EXPECT_STREQ(e.what(), "not a decimal integer: \"12x\"");
    }
    try {
        // The message quotes the refused text, so without a cut it would grow to 10,000 characters
        // here.
        BigInteger::Parse(std::string(10000, 'x'));
        FAIL();
    } catch (const BigIntegerParseError& e) {
        EXPECT_LT(std::string(e.what()).size(), 100u);
    }
}

TEST(BigIntegerTest, DigitCountIsExactAtPowersOfTen) {
    // Zero counts as one digit, and the sign below is not counted.
    EXPECT_EQ(BigInteger(0).DigitCount(), 1u);
    EXPECT_EQ(BigInteger(-999).DigitCount(), 3u);
    // A count estimated from a logarithm or bit length goes wrong first at these borders: 10^e has
    // e + 1 digits, the number just below it only e.
    for (uint32_t e : {1u, 2u, 15u, 16u, 100u, 467u, 10000u}) {
        const BigInteger p = BigInteger::PowerOfTen(e);
        EXPECT_EQ(p.DigitCount(), e + 1) << e;
        EXPECT_EQ((p - BigInteger(1)).DigitCount(), e) << e;
    }
}

TEST(BigIntegerTest, ArithmeticCutsTowardZeroAndRefusesZeroDivisors) {
    EXPECT_EQ(BigInteger(7) / BigInteger(2), BigInteger(3));
    EXPECT_EQ(BigInteger(-7) / BigInteger(2), BigInteger(-3));
    // The remainder takes the sign of the dividend, which keeps quotient x divisor + remainder
    // equal to the dividend: -3 x 2 + -1 = -7.
    EXPECT_EQ(BigInteger(-7) % BigInteger(2), BigInteger(-1));
    EXPECT_EQ(BigInteger::Pow(BigInteger(2), 100).ToString(), "1267650600228229401496703205376");
    EXPECT_THROW(BigInteger(1) / BigInteger(0), std::domain_error);
    EXPECT_THROW(BigInteger(1) % BigInteger(0), std::domain_error);
    // INT64_MIN has no positive counterpart in 64 bits, so a conversion that negates first in
    // int64_t would overflow.
    EXPECT_EQ(BigInteger(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(INT64_MIN).ToInt64(), INT64_MIN);
    EXPECT_LT(BigInteger(-5), BigInteger(3));
}

// Large amounts are remembered between conversions; what is remembered must never stand in for
// another value or another text.
TEST(BigIntegerTest, RememberedConversionsGiveTheSameResultsAsFreshOnes) {
    const std::string digits = "9" + std::string(20000, '7');
    // Made by arithmetic, so its short form is measured by division before any text of it exists.
    const BigInteger made = BigInteger::PowerOfTen(20000) * BigInteger(88) / BigInteger(9);
    const std::string measured = BigIntPostfix::ShortForm(made);
    BigInteger gold = BigInteger::Parse(digits);
    EXPECT_EQ(gold, made);
    EXPECT_EQ(gold.ToString(), digits);
    EXPECT_EQ(BigIntPostfix::ShortForm(gold), measured);  // from the remembered text
    gold += BigInteger(1);                                // a changed value is converted afresh
    EXPECT_EQ(gold.ToString(), "9" + std::string(19999, '7') + "8");
    EXPECT_EQ(BigInteger::Parse(gold.ToString()), gold);
    // A text in another form than ToString's is parsed but not handed back as ToString's text.
    const BigInteger padded = BigInteger::Parse("+000" + digits);
    EXPECT_EQ(padded.ToString(), digits);
    const BigInteger negative = BigInteger::Parse("-" + digits);
    EXPECT_EQ(negative.ToString(), "-" + digits);
    EXPECT_EQ(BigIntPostfix::ShortForm(negative), "-" + BigIntPostfix::ShortForm(BigInteger::Parse(digits)));
    // Another thread has its own memory and the same answers.
    std::string there;
    std::thread([&] { there = BigInteger::Parse(digits).ToString(); }).join();
    EXPECT_EQ(there, digits);
}

// A value past 64 bits gives its low 64 bits; the conversion once wrote every word of the value
// into one (a stack overrun that a simulated two-hour run hit on a large critical multiplier).
TEST(BigIntegerTest, ToInt64OfALargerValueKeepsItsLow64Bits) {
    const BigInteger huge = BigInteger::Pow(BigInteger(2), 1000) + BigInteger(5);
    EXPECT_FALSE(huge.FitsInt64());
    EXPECT_EQ(huge.ToInt64(), 5);
    EXPECT_EQ((BigInteger(0) - huge).ToInt64(), -5);
}

}  // namespace
}  // namespace ulvo
