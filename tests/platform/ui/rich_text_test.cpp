// Rich-text colour tags and colour names.
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Passed to Parse as the base colour, so text outside any tag is expected to carry it.
const Color kWhite{1, 1, 1, 1};
// Builds expected colours through Color32, so byte values are turned into floats by the library's
// own conversion and can be compared exactly.
Color Bytes(int r, int g, int b, int a = 255) {
    return Color32{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)}.ToColor();
}

// Compares whole segment lists, so the split matters as well as the colours: a rejected tag must
// stay joined to the text around it in one segment, and an empty string gives no segments at all.
TEST(RichTextTest, SplitsTextAtColourTags) {
    struct Case {
        const char* text;
        std::vector<TextSegment> expected;
    };
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"Deal <color=red>12</color> damage", {{"Deal ", kWhite}, {"12", Bytes(255, 0, 0)}, {" damage", kWhite}}},
        {"<color=#00FF80>ok</color>", {{"ok", Bytes(0, 255, 128)}}},
        {"<color=#11223344>a</color>", {{"a", Bytes(0x11, 0x22, 0x33, 0x44)}}},
        {"<color=\"blue\">q</color>", {{"q", Bytes(0, 0, 255)}}},
        // Nesting, and case-insensitive names.
        {"<color=Yellow>a<color=grey>b</color>c</color>",
         {{"a", Bytes(255, 255, 0)}, {"b", Bytes(128, 128, 128)}, {"c", Bytes(255, 255, 0)}}},
        // An unclosed tag colours to the end.
        {"x<color=lime>y", {{"x", kWhite}, {"y", Bytes(0, 255, 0)}}},
        // What is not a well-formed colour tag stays as text.
        {"<color=nope>a</color>", {{"<color=nope>a</color>", kWhite}}},
        {"a</color>b", {{"a</color>b", kWhite}}},
        {"<color=#12345>a", {{"<color=#12345>a", kWhite}}},
        {"<b>bold</b>", {{"<b>bold</b>", kWhite}}},
        {"1 < 2 <color=red", {{"1 < 2 <color=red", kWhite}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kWhite), c.expected) << c.text;
}

// A colour name carries no alpha of its own, so text that is half faded must stay at 0.5 inside
// the tag.
TEST(RichTextTest, TagColoursKeepTheBaseAlpha) {
    const auto segments = RichText::Parse("<color=red>a</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FLOAT_EQ(segments[0].color.a, 0.5f);
}

// ParseColor returns an empty optional for an unknown name, so a missing entry is reported by name
// here.
TEST(RichTextTest, EveryNamedColourIsKnown) {
    for (const char* name : {"red", "green", "blue", "yellow", "white", "black", "orange", "cyan", "magenta", "grey",
                             "gray", "purple", "brown", "lime"})
        EXPECT_TRUE(RichText::ParseColor(name).has_value()) << name;
    EXPECT_EQ(RichText::ParseColor("orange"), Bytes(255, 165, 0));
    // Strip drops valid tags and keeps the text they enclose.
    EXPECT_EQ(RichText::Strip("Gold <color=yellow>+5</color>"), "Gold +5");
}

}  // namespace
}  // namespace ulvo
