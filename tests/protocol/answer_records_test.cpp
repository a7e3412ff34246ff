// The answers: what the server writes the client reads back, and what the client refuses to read.
#include "protocol/answer_records.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

using Json = nlohmann::ordered_json;

// Each list needs at least one entry and the certificates two, because the spoiling cases below
// reach into them by index.
D_LoginData Account() {
    D_LoginData data;
    // The fields shared with the profile answer sit in a base record, which the cast lets one
    // braced list fill; the token is set apart from them.
    static_cast<D_ProfileFields&>(data.profile) = {7, "Guest-7", "", "u-u-i-d", 12, 3, 500};
    data.profile.token = "t0k";
    data.commons = {{1, "Slash Damage", "common-damage", "A mastery.", 1, {7, 1, 9}}};
    data.heroes = {{3, "Kessa", "kessa", 0, {7, 3, 4, 2, 6}}};
    data.artifacts = {{12, "Crown", "crown", {7, 12, 5}}};
    data.certificates = {{1, "Diamond", "diamond", {7, 1, "180"}},
                         {2, "Prestige Point", "prestige-point", {7, 2, "4"}}};
    return data;
}

// Writes an answer, decodes it and writes the result again. Comparing the two texts covers every
// written field without needing an equality operator on the records, and ordered_json keeps the
// key order part of the comparison.
template <typename Data, typename Decode>
void ExpectReadBack(const Data& data, Decode decode) {
    const std::string written = Json(R_Answer<Data>{true, 200, "OK", data}).dump();
    const auto read = decode(written);
    // Stops before an empty record is dereferenced. A fatal assertion leaves just this helper, so
    // the caller goes on to its next answer.
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(Json(*read.record).dump(), written);
}

TEST(AnswerRecordsTest, WhatTheServerWritesTheClientReadsBack) {
    ExpectReadBack(Account(), DecodeGuestLogin);
    D_ProfileData profile;
    // Copies the shared base fields out of the login profile and nothing else.
    static_cast<D_ProfileFields&>(profile.profile) = Account().profile;
    profile.profile.user_tolvik_id = 7;
    profile.certificates = Account().certificates;
    // Commons, heroes and artifacts stay empty here and still decode: too few entries is a matter
    // for BoundsProblem, not for reading.
    ExpectReadBack(profile, DecodeGetProfile);
    ExpectReadBack(D_PrestigeData{7, 7, 2, 41, {2, "Prestige Point", "prestige-point"}}, DecodeUpdatePrestige);
    ExpectReadBack(D_GachaData{Account().certificates[0], {"vorel", "kessa"}}, DecodeStoreGacha);
}

TEST(AnswerRecordsTest, AFieldTheGameReadsMustBeThereWithItsType) {
    struct Case {
        const char* what;
        void (*spoil)(Json& answer);
        std::string error;  // empty: the answer reads
    };
    // Errors give the path to the field, starting with "answer" for the envelope and "data" for
    // its contents. A null in a field the game reads counts as missing. Reading checks the type
    // and width but not the game's bounds, so a stage of INT32_MIN passes, while a star of
    // 2147483648, one past the largest 32-bit value, does not.
    const Case cases[] = {
        {"a carried field missing", [](Json& a) { a["data"]["profile"].erase("uuid"); }, ""},
        {"a carried field null", [](Json& a) { a["data"]["heroes"][0]["name"] = nullptr; }, ""},
        {"the lowest 32-bit stage", [](Json& a) { a["data"]["profile"]["stage"] = INT32_MIN; }, ""},
        {"no code", [](Json& a) { a.erase("code"); }, "answer.code is missing"},
        {"a read field null", [](Json& a) { a["data"]["profile"]["stage"] = nullptr; },
         "data.profile.stage is missing"},
        {"a star past 32 bits", [](Json& a) { a["data"]["heroes"][0]["pivot"]["current_star"] = 2147483648U; },
         "data.heroes[0].pivot.current_star is not a 32-bit integer"},
        {"a fractional level", [](Json& a) { a["data"]["commons"][0]["pivot"]["level"] = 1.5; },
         "data.commons[0].pivot.level is not a 32-bit integer"},
        {"a balance as a number", [](Json& a) { a["data"]["certificates"][1]["pivot"]["amount"] = 4; },
         "data.certificates[1].pivot.amount is not a text"},
        {"a hero's slug as a number", [](Json& a) { a["data"]["heroes"][0]["slug"] = 3; },
         "data.heroes[0].slug is not a text"},
        {"commons not a list", [](Json& a) { a["data"]["commons"] = Json::object(); }, "data.commons is not a list"},
        {"an artifact not an object", [](Json& a) { a["data"]["artifacts"][0] = 12; },
         "data.artifacts[0] is not an object"},
        {"a status as text", [](Json& a) { a["status"] = "true"; }, "answer.status is not a boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is spoiled as JSON, because a typed record could not hold a missing field or
        // one of the wrong type.
        Json answer = R_GuestLogin{true, 200, "OK", Account()};
        c.spoil(answer);
        EXPECT_EQ(DecodeGuestLogin(answer.dump()).error, c.error);
    }
    // Text cut off in the middle must come back as an error, not as an exception from the parser.
    EXPECT_EQ(DecodeGuestLogin("{\"code\":").error, "the answer is not JSON");
}

TEST(AnswerRecordsTest, AGachaAnswerNamesHeroesByText) {
    Json answer = R_StoreGacha{true, 200, "OK", {Account().certificates[0], {"vorel"}}};
    // One number after a good slug is enough to refuse the whole list; the error names the list,
    // not the entry.
    answer["data"]["result"].push_back(3);
    EXPECT_EQ(DecodeStoreGacha(answer.dump()).error, "data.result holds something other than texts");
    answer["data"].erase("result");
    EXPECT_EQ(DecodeStoreGacha(answer.dump()).error, "data.result is missing");
}

}  // namespace
}  // namespace ulvo
