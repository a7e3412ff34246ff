// DrawList: what each command can reach, and which pixels two frames' lists may draw differently.
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>

namespace ulvo {
namespace {

constexpr PixelRect kOutput{0, 0, 540, 960};

Texture Tex(uint64_t serial) { return {32, 32, serial}; }

QuadCommand Quad(const Texture* tex, float x, float y, float w = 32, float h = 32) {
    QuadCommand q;
    q.texture = tex;
    q.dest = {x, y, w, h};
    return q;
}

void Add(DrawList& list, const QuadCommand& q, const RectF* clip = nullptr, bool exact = true) {
    list.AddQuad(q, q, clip, exact);
}

DamageRegion Changes(const DrawList& before, const DrawList& after) {
    DamageRegion damage;
    DrawList::CollectChanges(before, before.all(), after, after.all(), damage);
    return damage;
}

TEST(DrawListTest, OnlyWhatDiffersBetweenTwoFramesIsDamaged) {
    const Texture a = Tex(1), b = Tex(2), c = Tex(3);
    const RectF mask{0, 0, 200, 200}, otherMask{0, 0, 100, 200};
    // A frame of ten quads in a row, then a variation of it; the damage must cover exactly the
    // commands that changed (nothing else reaches those pixels here).
    const auto frame = [&](const std::function<void(DrawList&, int)>& each) {
        DrawList list;
        list.Reset({0, 0, 0, 1}, kOutput);
        for (int i = 0; i < 10; ++i) each(list, i);
        return list;
    };
    const DrawList base =
        frame([&](DrawList& l, int i) { Add(l, Quad(&a, 50.0f * i, 100), i == 3 ? &mask : nullptr); });
    const struct {
        const char* what;
        DrawList after;
        std::vector<PixelRect> damaged;  // each must be covered; their union is the whole damage
    } cases[] = {
        {"the same",
         frame([&](DrawList& l, int i) { Add(l, Quad(&a, 50.0f * i, 100), i == 3 ? &mask : nullptr); }),
         {}},
        {"one moved",
         frame(
             [&](DrawList& l, int i) { Add(l, Quad(&a, i == 5 ? 260.0f : 50.0f * i, 100), i == 3 ? &mask : nullptr); }),
         {{249, 99, 34, 34}, {259, 99, 34, 34}}},
        {"another texture at the same place",
         frame([&](DrawList& l, int i) { Add(l, Quad(i == 7 ? &b : &a, 50.0f * i, 100), i == 3 ? &mask : nullptr); }),
         {{349, 99, 34, 34}}},
        {"another clip",
         frame([&](DrawList& l, int i) { Add(l, Quad(&a, 50.0f * i, 100), i == 3 ? &otherMask : nullptr); }),
         {{149, 99, 34, 34}}},
        {"one inserted in the middle",
         frame([&](DrawList& l, int i) {
             Add(l, Quad(&a, 50.0f * i, 100), i == 3 ? &mask : nullptr);
             if (i == 4) Add(l, Quad(&c, 400, 600));
         }),
         {{399, 599, 34, 34}}},
    };
    for (const auto& c : cases) {
        const DamageRegion damage = Changes(base, c.after);
        int64_t expected = 0;
        for (const PixelRect& r : c.damaged) EXPECT_TRUE(damage.Covers(r)) << c.what;
        for (const PixelRect& r : c.damaged) expected += r.Area();
        if (c.damaged.size() <= 1) EXPECT_EQ(damage.Area(), expected) << c.what;
        else EXPECT_LE(damage.Area(), 2 * expected + DamageRegion::kMergeSlack) << c.what;
    }
}

TEST(DrawListTest, ABlockOfCommandsGoneOrAReorderIsFound) {
    const Texture a = Tex(1);
    DrawList before, gone, swapped;
    for (DrawList* l : {&before, &gone, &swapped}) l->Reset({0, 0, 0, 1}, kOutput);
    for (int i = 0; i < 40; ++i) Add(before, Quad(&a, 10.0f * i, 20.0f * i));
    // A hidden page: twenty commands in the middle are gone; the rest still match.
    for (int i = 0; i < 40; ++i)
        if (i < 10 || i >= 30) Add(gone, Quad(&a, 10.0f * i, 20.0f * i));
    const DamageRegion hidden = Changes(before, gone);
    for (int i = 10; i < 30; ++i) EXPECT_TRUE(hidden.Covers({10 * i - 1, 20 * i - 1, 34, 34})) << i;
    EXPECT_FALSE(hidden.Touches({0, 0, 80, 180}));      // the first commands matched
    EXPECT_FALSE(hidden.Touches({320, 620, 80, 300}));  // and so did the last ones
    // Two overlapping commands drawn the other way round change the pixels they share.
    for (int i = 0; i < 40; ++i)
        Add(swapped, Quad(&a, 10.0f * (i == 5 ? 6 : i == 6 ? 5 : i), 20.0f * (i == 5 ? 6 : i == 6 ? 5 : i)));
    EXPECT_TRUE(Changes(before, swapped).Touches({60, 120, 20, 10}));
}

TEST(DrawListTest, KeepsOnlyWhatCanReachTheOutputAndWidensTheDamageForInexactCommands) {
    const Texture a = Tex(1);
    const RectF clip{0, 0, 100, 100};
    DrawList list;
    list.Reset({0, 0, 0, 1}, kOutput);
    Add(list, Quad(&a, -100, -100));       // off the output
    Add(list, Quad(&a, 200, 200), &clip);  // clipped away
    Add(list, Quad(&a, 10, 10, 300, 300), nullptr, /*exact=*/false);
    QuadCommand turned = Quad(&a, 400, 400, 100, 20);
    turned.rotation = 90;
    Add(list, turned);
    ASSERT_EQ(list.items().size(), 2u);
    // A turned quad reaches its turned corners: 20 wide, 100 high about its centre.
    const PixelRect& reach = list.items()[1].bounds;
    EXPECT_TRUE(reach.Contains({440, 400, 20, 60}));
    EXPECT_LT(reach.w, 40);
    // Damage touching the inexact command grows to hold all of it; damage elsewhere stays.
    DamageRegion damage;
    damage.Add({300, 300, 5, 5});
    damage.Add({500, 900, 10, 10});
    list.CoverInexact(damage, list.all());
    EXPECT_TRUE(damage.Covers(list.items()[0].bounds));
    EXPECT_TRUE(damage.Covers({500, 900, 10, 10}));
    EXPECT_LT(damage.Area(), 320 * 320 + 100 * 100);
}

}  // namespace
}  // namespace ulvo
