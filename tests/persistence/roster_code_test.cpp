/*
 * Roster codes are built from entries and parsed back, as text in which bars separate the entries
 * and hyphens the fields. Parsing returns two lists, the entries it could read and a description
 * of each one it could not, so one bad entry does not cost the others. How many numbers an entry
 * must have depends on the roster kind: two for heroes and artifacts, three for the barrack.
 */
#include "persistence/roster_code.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(RosterCodeTest, BuildsTheStoredForm) {
    EXPECT_EQ(RosterCode::Build({{"N", {3, 12}}, {"R", {1, 5}}}), "N-3-12|R-1-5");
    EXPECT_EQ(RosterCode::Build({{"N", {3, 2, 40}}}), "N-3-2-40");
    EXPECT_EQ(RosterCode::Build({}), "");
}

// The letter is not checked at this level: X is passed on like the known ones, and the order of
// the text is kept.
TEST(RosterCodeTest, ReadsEveryWellFormedEntryAndKeepsUnknownLetters) {
    const RosterCode::Parsed parsed = RosterCode::Parse("S-1-4|X-9-1|C-2-1", RosterKind::Artifact);
    EXPECT_TRUE(parsed.problems.empty());
    const std::vector<RosterCodeEntry> expected{{"S", {1, 4}}, {"X", {9, 1}}, {"C", {2, 1}}};
    EXPECT_EQ(parsed.entries, expected);
}

TEST(RosterCodeTest, MalformedEntriesAreSkippedAndNamed) {
    const struct {
        const char* text;
        RosterKind kind;
    } bad[] = {
        {"N-3", RosterKind::Hero},              // missing level
        {"N-3-12-1", RosterKind::Hero},         // one field too many
        {"N-3-x", RosterKind::Hero},            // not a number
        {"N-3-+4", RosterKind::Hero},           // signs are not written
        {"N-3--4", RosterKind::Hero},           // nor negative levels
        {"N-3-99999999999", RosterKind::Hero},  // past 32 bits
        {"N-3-1000001", RosterKind::Hero},      // past the level ceiling
        {"N-3-6-1", RosterKind::Barrack},       // six stars
        {"B-2-", RosterKind::Artifact},         // empty level
    };
    for (const auto& c : bad) {
        // The bad entry is set between two good ones of the same kind, for example
        // L-1-3|N-3-x|L-2-3. Two entries and one problem must result, and the problem counts from
        // 1, so it names entry 2.
        const std::string rest = c.kind == RosterKind::Barrack ? "-1-3" : "-3";
        const std::string text = "L-1" + rest + "|" + c.text + "|L-2" + rest;
        const RosterCode::Parsed parsed = RosterCode::Parse(text, c.kind);
        EXPECT_EQ(parsed.entries.size(), 2u) << c.text;
        ASSERT_EQ(parsed.problems.size(), 1u) << c.text;
        EXPECT_NE(parsed.problems[0].find("entry 2"), std::string::npos) << parsed.problems[0];
    }
}

TEST(RosterCodeTest, AnEmptyTextHasNoEntries) {
    const RosterCode::Parsed parsed = RosterCode::Parse("", RosterKind::Hero);
    EXPECT_TRUE(parsed.entries.empty());
    EXPECT_TRUE(parsed.problems.empty());
}

}  // namespace
}  // namespace ulvo
