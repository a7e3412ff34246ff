// FrameStats and its histograms: counts, quantiles within the bucket width, exact maxima, waits.
#include "platform/core/frame_stats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ulvo {
namespace {

TEST(FrameStatsTest, QuantilesLieWithinABucketAndTheMaximumIsExact) {
    TimeHistogram h;
    EXPECT_EQ(h.Quantile(0.5), 0);
    // 1..1000 ms: the median is 500 ms, the 99th percentile 990 ms.
    for (int ms = 1; ms <= 1000; ++ms) h.Add(ms / 1000.0);
    EXPECT_EQ(h.count(), 1000u);
    EXPECT_NEAR(h.Quantile(0.5), 0.5, 0.5 * 0.01);
    EXPECT_NEAR(h.Quantile(0.99), 0.99, 0.99 * 0.01);
    EXPECT_DOUBLE_EQ(h.max(), 1.0);
    EXPECT_DOUBLE_EQ(h.Quantile(1), 1.0);
    // What cannot be a duration counts as none; a huge one lands in the last bucket.
    h.Add(-1);
    h.Add(1e9);
    EXPECT_EQ(h.count(), 1002u);
    EXPECT_DOUBLE_EQ(h.max(), 1e9);
}

TEST(FrameStatsTest, SplitsFramesIntoLogicAndDrawingAndLeavesWaitsOut) {
    FrameStats stats;
    FrameStats::Install(&stats);
    for (int i = 0; i < 99; ++i) stats.Add(0.010, 0.006);
    FrameStats::NoteWait(0.050);  // the frame waited 50 ms for a worker: not its own time
    stats.Add(0.062, 0.006);
    FrameStats::Install(nullptr);
    const nlohmann::json json = stats.ToJson();
    EXPECT_EQ(json["frames"], 100);
    EXPECT_NEAR(json["frame"]["p50Ms"].get<double>(), 10, 0.1);
    EXPECT_NEAR(json["frame"]["maxMs"].get<double>(), 12, 1e-6);
    EXPECT_NEAR(json["drawing"]["p99Ms"].get<double>(), 6, 0.06);
    EXPECT_NEAR(json["logic"]["p50Ms"].get<double>(), 4, 0.04);
    EXPECT_EQ(json["waits"]["count"], 1);
    EXPECT_NEAR(json["waits"]["maxMs"].get<double>(), 50, 1e-6);
    for (const char* key : {"wallSeconds", "fps", "residentBytes"}) EXPECT_TRUE(json.contains(key)) << key;
    stats.Restart();
    EXPECT_EQ(stats.ToJson()["frames"], 0);
}

}  // namespace
}  // namespace ulvo
