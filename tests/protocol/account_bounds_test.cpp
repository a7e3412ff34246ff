// The bounds of an account answer, at their edges.
#include "protocol/account_bounds.h"

#include <gtest/gtest.h>

#include "protocol/common_slugs.h"

namespace ulvo {
namespace {

// Builds an account within every bound, as the "as it is" case confirms, so a problem reported
// after one change can come from that change alone.
D_ProfileData Account() {
    D_ProfileData data;
    data.profile.stage = 1;
    // Ids count from 1 in slug order. Level 1 suits both kinds of upgrade: a mastery is checked as
    // 1, a skill as 1 - 1 = 0.
    for (size_t i = 0; i < COMMON_SLUGS.size(); ++i)
        data.commons.push_back({static_cast<int32_t>(i + 1), "", std::string(COMMON_SLUGS[i]), "", 1, {7, 1, 1}});
    // Amounts travel as text, so a balance with more digits than a 64-bit integer holds can still
    // be carried.
    data.certificates = {{1, "", "diamond", {7, 1, "0"}}, {2, "", "prestige-point", {7, 2, "0"}}};
    return data;
}

TEST(AccountBoundsTest, AnAnswerOutsideItsBoundsIsNamed) {
    struct Case {
        const char* what;
        void (*spoil)(D_ProfileData& d);
        std::string problem;  // empty: the answer can be applied
    };
    // Skills are held one higher than they are checked: a held 0 becomes -1 and is refused, while
    // a held 1000001 becomes 1000000 and passes. A mastery is checked as it stands, so 0 passes
    // and 1000001 does not.
    const Case cases[] = {
        {"as it is", [](D_ProfileData&) {}, ""},
        {"seven commons", [](D_ProfileData& d) { d.commons.pop_back(); }, "commons holds 7 entries, fewer than 8"},
        {"one certificate", [](D_ProfileData& d) { d.certificates.pop_back(); },
         "certificates holds 1 entries, fewer than 2"},
        {"wave -1", [](D_ProfileData& d) { d.profile.wave = -1; }, "wave -1 is negative"},
        {"mastery at 0", [](D_ProfileData& d) { d.commons[2].pivot.level = 0; }, ""},
        {"skill held at 0", [](D_ProfileData& d) { d.commons[3].pivot.level = 0; },
         "superior-strike (held one higher) -1 is outside from 0 to 1000000"},
        {"skill held at the ceiling", [](D_ProfileData& d) { d.commons[7].pivot.level = 1000001; }, ""},
        {"mastery past the ceiling", [](D_ProfileData& d) { d.commons[0].pivot.level = 1000001; },
         "common-damage 1000001 is outside from 0 to 1000000"},
        {"negative shards",
         [](D_ProfileData& d) {
             // The last number of the pivot is the shard count, the one value out of bounds here.
             d.heroes.push_back({1, "", "vorel", 0, {7, 1, 1, 0, -1}});
         },
         "hero vorel has negative shards"},
        {"artifact level -1",
         [](D_ProfileData& d) {
             d.artifacts.push_back({12, "", "", {7, 12, -1}});
         },
         "artifact 12 level -1 is outside from 0 to 1000000"},
        {"diamonds at 2^31-1", [](D_ProfileData& d) { d.certificates[0].pivot.amount = "2147483647"; }, ""},
        {"diamonds with a leading zero", [](D_ProfileData& d) { d.certificates[0].pivot.amount = "07"; },
         "the diamond balance \"07\" is not a 32-bit decimal amount"},
        {"points beyond 64 bits",
         [](D_ProfileData& d) { d.certificates[1].pivot.amount = "123456789012345678901234567890"; }, ""},
        {"negative points", [](D_ProfileData& d) { d.certificates[1].pivot.amount = "-1"; },
         "the prestige points \"-1\" are not a decimal amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh account for each case keeps one case's change out of the next.
        D_ProfileData data = Account();
        c.spoil(data);
        EXPECT_EQ(BoundsProblem(data), c.problem);
    }
}

// The answers of the transactions set a balance too: the same amounts are refused, whole.
TEST(AccountBoundsTest, ATransactionsBalancesAreCheckedAsTheLoginsAre) {
    struct Case {
        const char* diamonds;
        const char* points;
        int32_t shard;
        bool applies;
    };
    // Diamonds must fit 32 bits, so 2147483647 applies and 3000000000 does not. Points may have
    // any of the 30 digits shown, but no sign or leading zero.
    const Case cases[] = {
        {"3", "7", 1, true},           {"2147483647", "123456789012345678901234567890", 10, true},
        {"3000000000", "7", 1, false}, {"-5", "7", 1, false},
        {"+5", "7", 1, false},         {"0005", "7", 1, false},
        {"3", "07", 1, false},         {"3", "-1", 1, false},
        {"3", "7", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.diamonds) + " " + c.points + " " + std::to_string(c.shard));
        D_BalanceData balances{{{1, "", "diamond", {7, 1, c.diamonds}}, {2, "", "prestige-point", {7, 2, c.points}}},
                               {{"vorel", c.shard}}};
        EXPECT_EQ(BoundsProblem(balances).empty(), c.applies);
        const D_GachaData chest{balances.certificates[0], {"vorel"}};
        // A chest answer carries the diamond balance and hero slugs, but no points or shard
        // counts. It can agree with the expected result only in rows where those two are ordinary,
        // which leaves the five rows that vary the diamonds alone.
        if (std::string(c.points) == "7" && c.shard == 1) {
            EXPECT_EQ(BoundsProblem(chest).empty(), c.applies);
        }
    }
    EXPECT_FALSE(BoundsProblem(D_BalanceData{}).empty()) << "two balances are needed";
    // The fourth number is bounded below by zero: -3 is refused, while the largest 32-bit value
    // passes.
    EXPECT_FALSE(BoundsProblem(D_PrestigeData{0, 0, 2, -3, {}}).empty());
    EXPECT_TRUE(BoundsProblem(D_PrestigeData{0, 0, 2, 2147483647, {}}).empty());
}

}  // namespace
}  // namespace ulvo
