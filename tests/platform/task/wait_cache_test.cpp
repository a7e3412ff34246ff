/*
 * Compares addresses to check that the cache hands out one shared wait object per duration, with
 * no merging of close values.
 */
#include "platform/task/wait_cache.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(WaitCacheTest, SharesOneObjectPerExactDuration) {
    const auto& a = WaitCache::Seconds(0.5f);
    EXPECT_EQ(&a, &WaitCache::Seconds(0.5f));
    EXPECT_NE(&a, &WaitCache::Seconds(0.50001f));
    EXPECT_EQ(a.Seconds(), 0.5f);
    EXPECT_EQ(&WaitCache::FixedUpdate(), &WaitCache::FixedUpdate());
}

}  // namespace
}  // namespace ulvo
