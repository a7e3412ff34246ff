// The shared generator: integer ranges exclude their upper end, single ranges include both ends.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace ulvo {
namespace {

TEST(RandomTest, RangesAndSeeds) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(13, 16));
    EXPECT_EQ(seen, (std::set<int>{13, 14, 15}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(0.4f, 0.7f);
        EXPECT_GE(v, 0.4f);
        EXPECT_LE(v, 0.7f);
    }
    Random::InitState(7);
    const int first = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "a seed repeats the run";
}

}  // namespace
}  // namespace ulvo
