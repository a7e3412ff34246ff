// The checks of a profile from outside: every level within its bounds, every amount parseable.
#include "persistence/profile_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "numbers/level_bounds.h"

namespace ulvo {
namespace {

// Runs ProfileCheck::Problem over profiles built in memory, with no game or server behind them. An
// empty result means the profile passes, otherwise the text names a field, its value and the rule
// it broke. The first test sits on the edges of what is allowed, the second damages one field at a
// time and compares the whole message.
TEST(ProfileCheckTest, FreshAndBoundaryProfilesPass) {
    EXPECT_EQ(ProfileCheck::Problem(PlayerProfile{}), "");
    PlayerProfile highest;
    // Pointers to members let one loop raise ten levels to MAX_LEVEL, so the upper bound itself
    // must pass.
    for (int32_t PlayerProfile::*level :
         {&PlayerProfile::heroSlash, &PlayerProfile::heroCritical, &PlayerProfile::heroLuck,
          &PlayerProfile::currentLevel, &PlayerProfile::highestLevel, &PlayerProfile::superiorStrike,
          &PlayerProfile::bullsEye, &PlayerProfile::makeItRain, &PlayerProfile::warCry, &PlayerProfile::doppelganger})
        highest.*level = MAX_LEVEL;
    // Money has no width limit, so 5000 digits pass, while diamond must fit 32 bits and is given
    // the lowest such value.
    highest.money = std::string(5000, '9');
    highest.diamond = "-2147483648";
    highest.prestigeTimes = INT_MIN;  // a count no formula reads
    EXPECT_EQ(ProfileCheck::Problem(highest), "");
}

TEST(ProfileCheckTest, TheFirstFieldOutOfBoundsIsNamedWithItsValue) {
    // The lower bound differs by field: 0 fails for currentLevel, whose range starts at 1, while
    // the other levels listed start at 0.
    const struct {
        std::function<void(PlayerProfile&)> damage;
        const char* problem;
    } cases[] = {
        {[](PlayerProfile& p) { p.currentLevel = INT_MAX; },
         "currentLevel 2147483647 is not a level from 1 to 1000000"},
        {[](PlayerProfile& p) { p.currentLevel = 0; }, "currentLevel 0 is not a level from 1 to 1000000"},
        {[](PlayerProfile& p) { p.heroLuck = INT_MAX; }, "heroLuck 2147483647 is not a level from 0 to 1000000"},
        {[](PlayerProfile& p) { p.heroSlash = INT_MIN; }, "heroSlash -2147483648 is not a level from 0 to 1000000"},
        {[](PlayerProfile& p) { p.highestLevel = -1; }, "highestLevel -1 is not a level from 0 to 1000000"},
        {[](PlayerProfile& p) { p.doppelganger = MAX_LEVEL + 1; },
         "doppelganger 1000001 is not a level from 0 to 1000000"},
        {[](PlayerProfile& p) { p.money = "abc"; }, "money \"abc\" is not a decimal integer"},
        {[](PlayerProfile& p) { p.prestigePoints = ""; }, "prestigePoints \"\" is not a decimal integer"},
        {[](PlayerProfile& p) { p.diamond = "99999999999"; },
         "diamond \"99999999999\" is not a 32-bit decimal integer"},
        // File content reaches log lines quoted: no control byte passes, and a long value is cut.
        {[](PlayerProfile& p) { p.money = "1\n[L >> ERROR]: \x1b[2Jforged"; },
         "money \"1?[L >> ERROR]: ?[2Jforged\" is not a decimal integer"},
        {[](PlayerProfile& p) { p.diamond = std::string(5'000'000, 'x'); },
         "diamond \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is not a 32-bit decimal integer"},
    };
    for (const auto& c : cases) {
        // A fresh default profile passes by itself, so the message can come from nothing but this
        // case's damage.
        PlayerProfile p;
        c.damage(p);
        EXPECT_EQ(ProfileCheck::Problem(p), c.problem);
    }
}

}  // namespace
}  // namespace ulvo
