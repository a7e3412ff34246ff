// Line breaking of coloured text (widths estimated without a renderer: 0.55 × size per character).
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

std::vector<std::string> Lines(const TextBlock& b) {
    std::vector<std::string> out;
    for (const auto& line : b.lines) {
        std::string s;
        for (const auto& run : line.runs) s += run.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapsBetweenWordsToFitTheWidth) {
    // At size 20 a character is 11 wide: "aaa bbb" is 77, "aaa bbb ccc" 121.
    const std::vector<TextSegment> text{{"aaa bbb ccc", kWhite}};
    EXPECT_EQ(Lines(TextLayout::Build(text, 20, {}, 80, 1, nullptr)), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_EQ(Lines(TextLayout::Build(text, 20, {}, 0, 1, nullptr)), (std::vector<std::string>{"aaa bbb ccc"}));
    // A word wider than the line gets a line of its own.
    EXPECT_EQ(Lines(TextLayout::Build({{"a wordthatistoolong b", kWhite}}, 20, {}, 50, 1, nullptr)),
              (std::vector<std::string>{"a", "wordthatistoolong", "b"}));
    // Explicit breaks.
    const TextBlock b = TextLayout::Build({{"one\ntwo", kWhite}}, 20, {}, 0, 1.5f, nullptr);
    EXPECT_EQ(Lines(b), (std::vector<std::string>{"one", "two"}));
    EXPECT_NEAR(b.height(), 2 * 20 * 1.17f * 1.5f, 1e-3f);
}

TEST(TextLayoutTest, RunsKeepTheirColoursAndOffsets) {
    const TextBlock b = TextLayout::Build({{"Hit ", kWhite}, {"12", kRed}, {" now", kWhite}}, 20, {}, 0, 1, nullptr);
    ASSERT_EQ(b.lines.size(), 1u);
    const auto& runs = b.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, kRed);
    EXPECT_NEAR(runs[1].x, 4 * 11, 1e-3f);
    EXPECT_NEAR(b.width, 10 * 11, 1e-3f);
    // A coloured word split by the wrap stays coloured on the next line.
    const TextBlock w = TextLayout::Build({{"aaaa ", kWhite}, {"bb", kRed}, {"cc", kWhite}}, 20, {}, 60, 1, nullptr);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[1].runs[0].color, kRed);
    EXPECT_EQ(w.lines[1].runs[1].text, "cc");
}

}  // namespace
}  // namespace ulvo
