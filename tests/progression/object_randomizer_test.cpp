// Tests of the weighted capsule table: ranges, the draw at the upper end, zero and missing entries.
#include "progression/object_randomizer.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

using testing::LogCapture;

// Checks a weighted draw table that lays its entries end to end on a number line. SetUp turns the
// weightings into ranges, and a draw picks the entry whose range holds the number, so the tests
// fill objectInfos, call SetUp and only then draw. A log capture shows which inputs are reported.
// The artifact class is the same for all entries made here, because the tests tell draws apart by
// rarity.
ObjectInfo Entry(HeroRarity rarity, float weighting) {
    return {GachaCapsule{rarity, ArtifactClass::CLASS_C}, weighting};
}

TEST(ObjectRandomizer, WeightingsOneAndThreeGiveRangesAndTheUpperEndDrawsTheFirst) {
    LLogger::debugActive = true;
    LogCapture log;
    ObjectRandomizer table;
    table.objectInfos = {Entry(HeroRarity::Normal, 1), Entry(HeroRarity::Rare, 3)};
    table.SetUp();
    EXPECT_EQ(table.WeightSum(), 4);
    EXPECT_EQ(table.objectInfos[0].rangeStart, 0);
    EXPECT_EQ(table.objectInfos[0].rangeEnd, 1);
    EXPECT_EQ(table.objectInfos[1].rangeStart, 1);
    EXPECT_EQ(table.objectInfos[1].rangeEnd, 4);
    EXPECT_TRUE(log.lines.empty());

    // A range includes its start and excludes its end, so 1 belongs to the second entry. 4 lies in
    // no range: the draw falls back to the first entry and logs the one error expected below.
    const struct {
        float r;
        HeroRarity expected;
    } cases[] = {{0, HeroRarity::Normal},
                 {0.999f, HeroRarity::Normal},
                 {1, HeroRarity::Rare},
                 {3.999f, HeroRarity::Rare},
                 {4, HeroRarity::Normal}};
    for (const auto& c : cases) {
        const GachaCapsule* drawn = table.ObjectAt(c.r);
        ASSERT_TRUE(drawn) << c.r;
        EXPECT_EQ(drawn->rarity, c.expected) << c.r;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[L >> ERROR]: No object has a range that contains 4. This should never happen."});
}

TEST(ObjectRandomizer, AllZeroWeightsWarnOnceAndDrawUniformly) {
    LLogger::debugActive = true;
    LogCapture log;
    ObjectRandomizer table;
    table.objectInfos = {Entry(HeroRarity::Normal, 0), Entry(HeroRarity::Rare, 0), Entry(HeroRarity::Legendary, 0)};
    table.SetUp();
    EXPECT_EQ(log.lines,
              std::vector<std::string>{
                  "[L >> WARNING]: None of the listed objects have any weighting. Setting all weightings to 1."});
    EXPECT_EQ(table.WeightSum(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.objectInfos[i].weighting, 1);
        EXPECT_EQ(table.objectInfos[i].rangeStart, static_cast<float>(i));
    }
    // The rarity's numeric value serves as the index, so the three rarities must be numbered 0 to
    // 2.
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) ++seen[static_cast<int>(table.RandomObject()->rarity)];
    // 3000 draws over three equal weights give about 1000 each. The spread is about 26, so 150
    // leaves nearly six times that before chance alone fails the test.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(ObjectRandomizer, AnEmptyTableAndAnEntryWithoutObjectAreReportedAndDrawNothing) {
    LLogger::debugActive = true;
    LogCapture log;
    ObjectRandomizer empty;
    empty.SetUp();
    EXPECT_EQ(empty.RandomObject(), nullptr);
    const std::string noObjects =
        "[L >> ERROR]: ObjectRandomizer does not have any objects to choose from. Please assign at least one object.";
    EXPECT_EQ(log.Count(noObjects), 2u);  // at set-up and at the draw
    EXPECT_EQ(log.lines.size(), 2u);      // an empty list has nothing to set to 1

    log.lines.clear();
    ObjectRandomizer holed;
    holed.objectInfos = {Entry(HeroRarity::Normal, 2), ObjectInfo{std::nullopt, 2}};
    holed.SetUp();
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[L >> ERROR]: Element 2 in object list does not have an object reference assigned."});
    // The empty entry still takes up its range from 2 to 4, so 3 lands on it and gives null. The
    // logged message counts elements from 1, hence "Element 2".
    EXPECT_EQ(holed.ObjectAt(3), nullptr);
    ASSERT_TRUE(holed.ObjectAt(1));
}

}  // namespace
}  // namespace ulvo
