/*
 * Checks which texts the parser takes as a double: plain and exponent forms, infinities and NaN,
 * and texts it must refuse. Parse reports success by its result and hands the number back through
 * out.
 */
#include "platform/core/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ulvo {
namespace {

// What std::from_chars reads as a whole double, and what it refuses.
TEST(DecimalText, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    const struct {
        const char* text;
        double value;
    } read[] = {{"0", 0},
                {"7.5", 7.5},
                {"-2", -2},
                {".5", 0.5},
                {"5.", 5},
                {"1e3", 1000},
                {"1E-2", 0.01},
                {"2.5e+1", 25},
                {"0.1", 0.1},
                {"1e308", 1e308},
                {"123456789012345678", 123456789012345678.0}};
    for (const auto& c : read) {
        // No row expects -1, so a Parse that returned true without setting out would be caught.
        double out = -1;
        EXPECT_TRUE(DecimalText::Parse(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    double out = 0;
    EXPECT_TRUE(DecimalText::Parse("inf", out) && out == std::numeric_limits<double>::infinity());
    EXPECT_TRUE(DecimalText::Parse("-Infinity", out) && out == -std::numeric_limits<double>::infinity());
    // NaN equals nothing, not even itself, so isnan has to do the check.
    EXPECT_TRUE(DecimalText::Parse("nan", out) && std::isnan(out));
    for (const char* bad :
         {"", "-", "+1", " 1", "1 ", "1e", "1e+", "e5", ".", "0x10", "1,5", "1.2.3", "infinit", "1e999", "--1"}) {
        // A refused text must leave the caller's value alone, even 1e999, which is well formed but
        // overflows.
        out = 42;
        EXPECT_FALSE(DecimalText::Parse(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, 42) << bad;
    }
}

}  // namespace
}  // namespace ulvo
