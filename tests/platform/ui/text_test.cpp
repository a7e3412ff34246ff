// Shrink-to-fit of text labels (widths estimated without a renderer: 0.55 × size per character).
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace ulvo {
namespace {

// Compares the font size a label picks for a box with a separate measurement of the same text. The
// tests ask the label for its fitted size, then lay the text out at that size and at one pixel
// more: the first has to fit and the second to overflow, which pins the answer to the largest size
// that fits. The fixture gives each test a fresh label that may shrink from 40 to 12.
TextBlock Measure(const std::string& text, int px, float wrapWidth) {
    return TextLayout::Build({{text, Color{1, 1, 1, 1}}}, px, FontStyle{false}, wrapWidth, 1, nullptr);
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        label = GameObject::Create("Label")->AddComponent<Text>();
        label->fontSize = 40;
        label->minFontSize = 12;
        label->wrap = false;
        label->bestFit = true;
    }
    void TearDown() override { Scene::SetActive(nullptr); }

    Scene scene;
    Text* label = nullptr;
};

TEST_F(TextFitTest, ALabelTooWideShrinksToTheLargestSizeThatFits) {
    const struct {
        const char* text;
        float w, h;
    } cases[] = {{"10", 300, 60}, {"249.874M", 100, 60}, {"154.871T", 130, 60}, {"a much longer label", 90, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        const int px = label->FittedPixelSize(c.w, c.h, 1, nullptr);
        EXPECT_LE(px, 40);
        EXPECT_GE(px, 12);
        // At 12 the text may still overflow: 19 characters need about 125 for a width of 90.
        if (px > 12) {
            EXPECT_LE(Measure(c.text, px, 0).width, c.w);
        }
        if (px < 40) {
            EXPECT_GT(Measure(c.text, px + 1, 0).width, c.w) << "one size up would overflow";
        }
    }
    label->text = "10";
    EXPECT_EQ(label->FittedPixelSize(300, 60, 1, nullptr), 40) << "room enough: the authored size";
    label->text = "far too long for so narrow a box";
    EXPECT_EQ(label->FittedPixelSize(20, 60, 1, nullptr), 12) << "never below the minimum";
    label->bestFit = false;
    EXPECT_EQ(label->FittedPixelSize(20, 60, 2, nullptr), 80) << "without the fit: the size at the scale";
}

TEST_F(TextFitTest, AWrappedLabelShrinksUntilItsLinesFitTheHeight) {
    label->wrap = true;
    label->text = "Increase VARN Heroes attack by 109.9512x for 60 seconds";
    const float w = 400, h = 90;
    const int px = label->FittedPixelSize(w, h, 1, nullptr);
    // Below 40, px + 1 is still a size the label could have chosen, so its overflow proves
    // something.
    EXPECT_LT(px, 40);
    EXPECT_LE(Measure(label->text, px, w).height(), h);
    EXPECT_GT(Measure(label->text, px + 1, w).height(), h);
}

}  // namespace
}  // namespace ulvo
