// The request bodies: what the client writes the server reads back, and the server's refusals
// of malformed bodies and out-of-bounds values.
#include "protocol/request_bodies.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Writes a body, reads it and writes it again, so the caller can compare the result with literal
// JSON. If reading fails, the error text is returned instead and appears in the caller's failed
// comparison. The check is not a fatal one because those can't be used in a function that returns
// a value.
template <typename Body>
std::string ReadBack(const Body& body) {
    const Decoded<Body> read = ReadBody<Body>(BodyText(body));
    EXPECT_TRUE(read.record) << read.error;
    return read.record ? BodyText(*read.record) : read.error;
}

// The expected texts are spelled out to pin the key names and their order, which a mere comparison
// of two written bodies would miss if both changed together.
TEST(RequestBodiesTest, WhatTheClientWritesTheServerReadsBack) {
    EXPECT_EQ(ReadBack(B_RefreshToken{"a@b.c", "Guest-7", "t0k"}),
              R"({"email":"a@b.c","name":"Guest-7","token":"t0k"})");
    EXPECT_EQ(ReadBack(B_UpdateCoin{12, 5, 2147483647}), R"({"stage":12,"wave":5,"coin":2147483647})");
    EXPECT_EQ(ReadBack(B_UpdateSkill{"war-cry", 3, 0}), R"({"skill_slug":"war-cry","level":3,"coin":0})");
    EXPECT_EQ(ReadBack(B_UpdateHero{"vorel", 9, 0}), R"({"hero_slug":"vorel","level":9,"coin":0})");
    EXPECT_EQ(ReadBack(B_UpdateBarrack{"kessa", 2, 0}), R"({"hero_slug":"kessa","star":2,"coin":0})");
    // The lowest 32-bit integer is written as a difference because 2147483648 by itself does not
    // fit an int. It reads back although BoundsProblem refuses negative points: reading checks the
    // width, bounds come separately.
    EXPECT_EQ(ReadBack(B_UpdateArtifact{4, -2147483647 - 1}), R"({"level":4,"point":-2147483648})");
    EXPECT_EQ(ReadBack(B_UpdatePrestige{25}), R"({"stage":25})");
    EXPECT_EQ(ReadBack(B_StoreGacha{2}), R"({"chest_id":2})");
    EXPECT_EQ(ReadBack(B_ClaimReward{"quest", "get_vorel", 0}), R"({"kind":"quest","id":"get_vorel","amount":0})");
    EXPECT_EQ(ReadBack(B_RollArtifact{7}), R"({"artifact_id":7})");
    // The import is the one body here with nested lists; each entry is an object with its own
    // keys.
    EXPECT_EQ(ReadBack(B_ImportAccount{12, 40, 75, 6, {{"vorel", 9, 2, 4}}, {{"kessa", 7}}, {{3, 5}}}),
              R"({"stage":12,"highest_stage":40,"diamonds":75,"point":6,)"
              R"("heroes":[{"slug":"vorel","level":9,"star":2,"shard":4}],"barracks":[{"slug":"kessa","shard":7}],)"
              R"("artifacts":[{"id":3,"level":5}]})");
    // ReadLoginBody chooses between two records by the "type" field, so BodyText has to write it
    // for both, even for a guest body that is given no values.
    const Decoded<LoginBody> account = ReadLoginBody(BodyText(B_TolvikLogin{"tolvik", "a@b.c", "pw"}));
    ASSERT_TRUE(account.record) << account.error;
    // Checked fatally first, since std::get throws if the variant holds the other record.
    ASSERT_TRUE(std::holds_alternative<B_TolvikLogin>(*account.record));
    EXPECT_EQ(std::get<B_TolvikLogin>(*account.record).password, "pw");
    const Decoded<LoginBody> guest = ReadLoginBody(BodyText(B_GuestLogin{}));
    ASSERT_TRUE(guest.record) << guest.error;
    EXPECT_TRUE(std::holds_alternative<B_GuestLogin>(*guest.record));
}

TEST(RequestBodiesTest, AMalformedBodyIsRefusedNamingItsFirstBadField) {
    // One byte over the limit; the skill cases pair it with a slug of exactly MAX_SLUG bytes,
    // which still reads.
    const std::string longSlug(MAX_SLUG + 1, 's');
    struct Case {
        std::string text;
        std::string error;  // empty: the body reads
    };
    // Unknown fields are ignored. A number must be written as an integer, so 1.0 is refused
    // despite its whole value. Unlike in the answers, a null is reported as the wrong type rather
    // than as missing. Empty text gets the same refusal as a JSON list.
    const Case coins[] = {
        {R"({"stage":1,"wave":0,"coin":0,"extra":[1]})", ""},
        {R"({"stage":1,"wave":0,"coin":2147483648})", R"(The field "coin" is not a 32-bit integer)"},
        {R"({"stage":null,"wave":0,"coin":0})", R"(The field "stage" is not a 32-bit integer)"},
        {R"({"stage":1.0,"wave":0,"coin":0})", R"(The field "stage" is not a 32-bit integer)"},
        {R"({"stage":1,"coin":0})", R"(The field "wave" is missing)"},
        {R"({"stage":1,"wave":"0","coin":0})", R"(The field "wave" is not a 32-bit integer)"},
        {R"([1,0,0])", "The body is not a JSON object"},
        {"", "The body is not a JSON object"},
    };
    for (const Case& c : coins) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadBody<B_UpdateCoin>(c.text).error, c.error);
    }
    const Case skills[] = {
        {R"({"skill_slug":"war-cry","level":1})", ""},  // the coin is always 0 and not read
        {R"({"skill_slug":")" + std::string(MAX_SLUG, 's') + R"(","level":1})", ""},
        {R"({"skill_slug":")" + longSlug + R"(","level":1})", R"(The field "skill_slug" is longer than 128 bytes)"},
        {R"({"skill_slug":7,"level":1})", R"(The field "skill_slug" is not a text)"},
    };
    for (const Case& c : skills) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadBody<B_UpdateSkill>(c.text).error, c.error);
    }
    // The type decides which fields are required: a guest needs no others, while a "tolvik" login
    // without a password is refused. An email one byte past MAX_EMAIL fails on its length.
    const Case logins[] = {
        {R"({"type":"guest"})", ""},
        {R"({"type":"admin"})", R"(The login type must be "guest" or "tolvik")"},
        {R"({"email":"a@b.c"})", R"(The field "type" is missing)"},
        {R"({"type":"tolvik","email":"a@b.c"})", R"(The field "password" is missing)"},
        {R"({"type":"tolvik","email":")" + std::string(MAX_EMAIL + 1, 'e') + R"(","password":""})",
         R"(The field "email" is longer than 254 bytes)"},
    };
    for (const Case& c : logins) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadLoginBody(c.text).error, c.error);
    }
}

// The bodies are of different types, so each problem is worked out while the table is built and
// the rows keep just the resulting texts.
TEST(RequestBodiesTest, ValuesOutsideTheirBoundsAreNamed) {
    struct Case {
        std::string problem;
        std::string expected;
    };
    // The first value out of bounds is the one named: for {0, 6, -1} that is the stage, although
    // the wave and coin are wrong too. Skills run from 1 to 1000001 and masteries from 0 to
    // 1000000, so level 0 suits "luck-mastery" but not "war-cry", and 1000001 suits "bulls-eye"
    // but not "common-damage". This is the same shift by one that the account answer's bounds
    // allow for.
    const Case cases[] = {
        {BoundsProblem(B_UpdateCoin{1, 5, 0}), ""},
        {BoundsProblem(B_UpdateCoin{0, 6, -1}), "stage must be from 1 to 1000000, not 0"},
        {BoundsProblem(B_UpdateCoin{1, 6, 0}), "wave must be from 0 to 5, not 6"},
        {BoundsProblem(B_UpdateCoin{1, 0, -1}), "coin must be from 0 to 2147483647, not -1"},
        {BoundsProblem(B_UpdateSkill{"luck-mastery", 0, 0}), ""},
        {BoundsProblem(B_UpdateSkill{"war-cry", 0, 0}), "level must be from 1 to 1000001, not 0"},
        {BoundsProblem(B_UpdateSkill{"bulls-eye", 1000001, 0}), ""},
        {BoundsProblem(B_UpdateSkill{"common-damage", 1000001, 0}), "level must be from 0 to 1000000, not 1000001"},
        {BoundsProblem(B_UpdateSkill{"fireball", 1, 0}), R"(There is no upgrade "fireball")"},
        {BoundsProblem(B_UpdateHero{"vorel", -1, 0}), "level must be from 0 to 1000000, not -1"},
        {BoundsProblem(B_UpdateBarrack{"kessa", 5, 0}), ""},
        {BoundsProblem(B_UpdateBarrack{"kessa", 6, 0}), "star must be from 0 to 5, not 6"},
        {BoundsProblem(B_UpdateArtifact{4, -5}), "point must be from 0 to 2147483647, not -5"},
        {BoundsProblem(B_UpdateArtifact{-1, -5}), "level must be from 0 to 1000000, not -1"},
        {BoundsProblem(B_UpdatePrestige{0}), "stage must be from 1 to 1000000, not 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.problem, c.expected);
}

}  // namespace
}  // namespace ulvo
