// ParsedAmount: the value of the text it was last given, parsed again only when the text changes.
#include "numbers/parsed_amount.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(ParsedAmountTest, FollowsTheTextItIsGiven) {
    ParsedAmount amount;
    EXPECT_EQ(amount.Of("1200"), BigInteger(1200));
    const BigInteger* first = &amount.Of("1200");
    EXPECT_EQ(&amount.Of("1200"), first);            // the same value, kept
    EXPECT_EQ(amount.Of("1300"), BigInteger(1300));  // same length, other digits
    EXPECT_EQ(amount.Of("13000000000000000000000"), BigInteger::Parse("13000000000000000000000"));
    EXPECT_EQ(amount.Of("not gold"), BigInteger(0));
    EXPECT_EQ(amount.Of(""), BigInteger(0));
    EXPECT_EQ(amount.Of("7"), BigInteger(7));
}

}  // namespace
}  // namespace ulvo
