// The profile's JSON form: members in file order with null codes, defaults for missing members,
// and clear errors for anything that is not a profile.
#include "persistence/profile_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ulvo {
namespace {

// The comparison is on the dumped text, not on parsed JSON, because the order of the members is
// part of what is tested. Levels are written as numbers, the three amounts as strings, and a code
// that is not set as null.
TEST(ProfileJson, FreshProfileListsTheMembersInFileOrder) {
    EXPECT_EQ(ProfileJson::ToJson(PlayerProfile{}).dump(),
              R"({"heroSlash":1,"heroCritical":0,"heroLuck":0,"currentLevel":1,"highestLevel":0,)"
              R"("prestigePoints":"0","prestigeTimes":0,"money":"0","diamond":"10","heroCode":null,)"
              R"("barrackCode":null,"artifactCode":null,"h_code":null,"b_code":null,"a_code":null,)"
              R"("superiorStrike":0,"bullsEye":0,"makeItRain":0,"warCry":0,"doppelganger":0})");
}

TEST(ProfileJson, MissingMembersTakeTheFreshDefaults) {
    std::string error;
    // A member left out and a member set to null differ: prestigePoints is missing and keeps its
    // default "0", while money is null and becomes the empty string.
    const auto profile =
        ProfileJson::FromJson(nlohmann::json::parse(R"({"currentLevel":7,"heroCode":"abc","money":null})"), error);
    ASSERT_TRUE(profile) << error;
    PlayerProfile expected;
    expected.currentLevel = 7;
    expected.heroCode = "abc";
    expected.money = "";
    EXPECT_EQ(*profile, expected);
    // An empty optional never equals a profile, so the comparison below also fails when reading
    // back is refused.
    const auto back = ProfileJson::FromJson(nlohmann::json::parse(ProfileJson::ToJson(expected).dump()), error);
    EXPECT_EQ(back, expected);
}

TEST(ProfileJson, RejectsWhatIsNotAProfile) {
    for (const auto& [text, reason] : {
             // Only this first pair spells out its type, since the braced pairs after it cannot
             // take part in deducing the element type of the list.
             std::pair<const char*, const char*>{"[1,2]", "expected a JSON object"},
             {R"({"heroslash":1})", "unknown member \"heroslash\""},
             {R"({"heroSlash":"1"})", "heroSlash must be a 32-bit integer"},
             {R"({"heroSlash":2147483648})", "heroSlash must be a 32-bit integer"},
             {R"({"heroSlash":-2147483649})", "heroSlash must be a 32-bit integer"},
             {R"({"heroSlash":1.5})", "heroSlash must be a 32-bit integer"},
             {R"({"money":0})", "money must be a string or null"},
         }) {
        std::string error;
        EXPECT_FALSE(ProfileJson::FromJson(nlohmann::json::parse(text), error)) << text;
        // The reason is searched for within the error, so the message may carry more text around
        // it.
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
}  // namespace ulvo
