// The writer's bytes: the exact layout of a fresh profile, string sharing and long length prefixes.
#include "persistence/nrbf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace ulvo {
namespace {

// The loop variable is unsigned so that bytes from 80 up give indexes 8 to 15; a signed char could
// turn negative in the shift. The byte ff becomes "ff".
std::string Hex(const std::string& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += DIGITS[c >> 4];
        hex += DIGITS[c & 15];
    }
    return hex;
}

TEST(NrbfWriter, FreshProfileHasTheExactLayout) {
    // Numbers are little-endian and each text follows its length byte, so 3b stands for the 59
    // characters of the library name. The 20 binary types are 0 for an integer and 1 for a text;
    // the eight in a row run from money to a_code.
    const std::string expected =
        // header: root 1, header -1, version 1.0
        "00"
        "01000000"
        "ffffffff"
        "01000000"
        "00000000"
        // library 2 and its name
        "0c"
        "02000000"
        "3b" +
        Hex("Ulvo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null") +
        // class record: id 1, name, 20 members
        "05"
        "01000000"
        "0d" +
        Hex("PlayerProfile") + "14000000" + "09" + Hex("heroSlash") + "0c" + Hex("heroCritical") + "08" +
        Hex("heroLuck") + "0c" + Hex("currentLevel") + "0c" + Hex("highestLevel") + "0e" + Hex("prestigePoints") +
        "0d" + Hex("prestigeTimes") + "05" + Hex("money") + "07" + Hex("diamond") + "08" + Hex("heroCode") + "0b" +
        Hex("barrackCode") + "0c" + Hex("artifactCode") + "06" + Hex("h_code") + "06" + Hex("b_code") + "06" +
        Hex("a_code") + "0e" + Hex("superiorStrike") + "08" + Hex("bullsEye") + "0a" + Hex("makeItRain") + "06" +
        Hex("warCry") + "0c" + Hex("doppelganger") +
        // binary types, then Int32 for each of the 11 primitives, then the library id
        "0000000000"
        "01"
        "00"
        "0101010101010101"
        "0000000000"
        "0808080808080808080808"
        "02000000"
        // values: 1 0 0 1 0, "0" as string 3, 0, money -> 3, "10" as string 4, six nulls, five zeros
        "01000000"
        "00000000"
        "00000000"
        "01000000"
        "00000000"
        "06"
        "03000000"
        "01"
        "30"
        "00000000"
        "09"
        "03000000"
        "06"
        "04000000"
        "02"
        "3130"
        "0a0a0a0a0a0a"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        // message end
        "0b";
    // Comparing hex instead of raw bytes keeps a failure readable.
    EXPECT_EQ(Hex(NrbfWriter::Write(PlayerProfile{})), expected);
}

TEST(NrbfWriter, SharingOffWritesEveryTextAsItsOwnRecord) {
    NrbfWriteOptions options;
    options.shareEqualStrings = false;
    const std::string bytes = Hex(NrbfWriter::Write(PlayerProfile{}, options));
    // Covers prestigePoints to diamond: "0" with id 3, prestigeTimes as a plain 0, a second "0"
    // with id 4 and "10" with id 5. With sharing on, money would be the reference 09 to id 3.
    EXPECT_NE(bytes.find("06"
                         "03000000"
                         "01"
                         "30"
                         "00000000"
                         "06"
                         "04000000"
                         "01"
                         "30"
                         "06"
                         "05000000"
                         "02"
                         "3130"),
              std::string::npos);
}

TEST(NrbfWriter, LengthPrefixUsesSevenBitGroups) {
    // Each byte carries seven bits, lowest first, with the top bit set while more follow. 200 is
    // 72 plus 128, giving c8 01; 16384 is 2 to the 14th, the first length to need three bytes.
    for (const auto& [length, prefix] :
         {std::pair<size_t, std::string>{127, "7f"}, {128, "8001"}, {200, "c801"}, {16384, "808001"}}) {
        PlayerProfile profile;
        profile.heroCode = std::string(length, 'A');
        const std::string hex = Hex(NrbfWriter::Write(profile));
        // heroCode gets id 5 because the fresh texts before it use 3 and 4. The two letters after
        // the prefix show that no further length byte follows.
        EXPECT_NE(hex.find("06"
                           "05000000" +
                           prefix + "4141"),
                  std::string::npos)
            << length;
    }
}

}  // namespace
}  // namespace ulvo
