// DamageRegion: rectangles merged when they overlap or lie close, kept apart otherwise, few of them.
#include "platform/render/damage_region.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Feeds rectangles into a DamageRegion and checks how many remain, their total area and that
// nothing added is lost. Small hand-worked cases fix exact results; a scattered load checks the
// limits only, using this pairwise search to show that the remaining rectangles share no pixels.
bool Overlapping(const DamageRegion& region) {
    const auto& r = region.rects();
    for (size_t a = 0; a < r.size(); ++a)
        for (size_t b = a + 1; b < r.size(); ++b)
            if (r[a].Overlaps(r[b])) return true;
    return false;
}

TEST(DamageRegionTest, MergesWhatOverlapsOrLiesCloseAndKeepsFarRectanglesApart) {
    const struct {
        const char* what;
        std::vector<PixelRect> added;
        size_t rects;
        int64_t area;
    } cases[] = {
        {"empty ones add nothing", {{5, 5, 0, 10}, {1, 1, 10, -3}}, 0, 0},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1, 15 * 15},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 1, 200},
        {"a small gap", {{0, 0, 40, 40}, {44, 0, 40, 40}}, 1, 84 * 40},
        {"far apart", {{0, 0, 20, 20}, {300, 500, 20, 20}}, 2, 800},
        // The third joins the first two into one, which then reaches the fourth.
        {"a chain", {{0, 0, 10, 10}, {300, 0, 10, 10}, {5, 0, 300, 10}, {300, 5, 10, 10}}, 1, 310 * 15},
    };
    for (const auto& c : cases) {
        DamageRegion region;
        for (const PixelRect& r : c.added) region.Add(r);
        EXPECT_EQ(region.rects().size(), c.rects) << c.what;
        // Merging keeps the bounding rectangle, so the area can exceed the pixels added: 10x10
        // squares at (0,0) and (5,5) cover 175 pixels but give 15x15 = 225.
        EXPECT_EQ(region.Area(), c.area) << c.what;
        for (const PixelRect& r : c.added) EXPECT_TRUE(r.Empty() || region.Covers(r)) << c.what;
    }
}

TEST(DamageRegionTest, ManyScatteredRectanglesStayFewAndCovered) {
    DamageRegion region;
    std::vector<PixelRect> added;
    // The remainders keep x below 520 and y below 940, so with 12 added each square ends inside
    // the 540x960 area tested below; i = 6 gives x = 582 - 520 = 62, y = 366.
    for (int i = 0; i < 200; ++i) added.push_back({(i * 97) % 520, (i * 61) % 940, 12, 12});
    for (const PixelRect& r : added) region.Add(r);
    EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    EXPECT_FALSE(Overlapping(region));
    for (const PixelRect& r : added) EXPECT_TRUE(region.Covers(r));
    EXPECT_TRUE(region.Touches({0, 0, 540, 960}));
    region.Clear();
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.Touches({0, 0, 540, 960}));
}

}  // namespace
}  // namespace ulvo
