// The plain roster texts: building, reading entry by entry, and reading a damaged stored code.
#include "persistence/roster_code.h"

#include <gtest/gtest.h>

#include "persistence/aes_encryption_base.h"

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

TEST(RosterCodeTest, GarbledBytesAndSecondEntriesOfOneIdentityAreSkipped) {
    const RosterCode::Parsed parsed =
        RosterCode::Parse(std::string("\x93\xfe-\x01q\xa7|C-2-1|B-4-3|C-2-9|D-2-1|N-1-\n"), RosterKind::Artifact);
    const std::vector<RosterCodeEntry> expected{{"C", {2, 1}}, {"B", {4, 3}}, {"D", {2, 1}}};
    EXPECT_EQ(parsed.entries, expected);
    ASSERT_EQ(parsed.problems.size(), 3u);
    EXPECT_EQ(parsed.problems[0],
              "entry 1 \"??"
              "-?q?\": garbled bytes")
        << "no byte of it reaches a log line";
    EXPECT_EQ(parsed.problems[1], "entry 4 \"C-2-9\": C-2 is already read, this entry is ignored");
    EXPECT_EQ(parsed.problems[2], "entry 6 \"N-1-?\": garbled bytes");
}

// AES-CBC: a wrong IV garbles the first block of the plain text only, a flipped bit in the first
// cipher block garbles that block and flips the same bit of the second.
TEST(RosterCodeTest, ADamagedFirstBlockCostsOnlyTheEntriesInIt) {
    constexpr const char* PASSPHRASE = "a_passphrase_of_more_than_thirty_two_bytes";
    const std::string plain = "N-1-5|N-2-7|N-3-9|N-4-2|N-5-3|N-6-4";  // bytes 0 to 15: entries 1 to 3
    const auto code = AESEncryption_Base::Encrypt(plain, PASSPHRASE);
    ASSERT_TRUE(code);
    const std::vector<RosterCodeEntry> after{{"N", {4, 2}}, {"N", {5, 3}}, {"N", {6, 4}}};

    const auto other = AESEncryption_Base::Encrypt("x", PASSPHRASE);
    const RosterCode::Decoded otherIv =
        RosterCode::Decode(code->EncryptedText, other->IV, PASSPHRASE, RosterKind::Hero);
    EXPECT_EQ(otherIv.error, "");
    EXPECT_EQ(otherIv.entries, after);
    EXPECT_FALSE(otherIv.problems.empty());
    EXPECT_TRUE(otherIv.Damaged());

    std::string cipher = *AESEncryption_Base::Base64Decode(code->EncryptedText);
    cipher[4] = static_cast<char>(cipher[4] ^ 0x04);  // in block 2 it turns byte 20 ('4' of N-4-2) into '0'
    const RosterCode::Decoded flipped =
        RosterCode::Decode(AESEncryption_Base::Base64Encode(cipher), code->IV, PASSPHRASE, RosterKind::Hero);
    const std::vector<RosterCodeEntry> afterFlip{{"N", {0, 2}}, {"N", {5, 3}}, {"N", {6, 4}}};
    EXPECT_EQ(flipped.entries, afterFlip);

    const RosterCode::Decoded sound = RosterCode::Decode(code->EncryptedText, code->IV, PASSPHRASE, RosterKind::Hero);
    EXPECT_FALSE(sound.Damaged());
    EXPECT_EQ(sound.entries.size(), 6u);
    const RosterCode::Decoded wrong = RosterCode::Decode("not base64!", code->IV, PASSPHRASE, RosterKind::Hero);
    EXPECT_EQ(wrong.error, "the code is not whole 16-byte blocks of Base64");
    EXPECT_TRUE(wrong.entries.empty());
}

TEST(RosterCodeTest, AnEmptyTextHasNoEntries) {
    const RosterCode::Parsed parsed = RosterCode::Parse("", RosterKind::Hero);
    EXPECT_TRUE(parsed.entries.empty());
    EXPECT_TRUE(parsed.problems.empty());
}

}  // namespace
}  // namespace ulvo
