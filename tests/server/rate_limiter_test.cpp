#include "server/rate_limiter.h"

#include <gtest/gtest.h>

namespace ulvo::server {
namespace {

using std::chrono::milliseconds;

TEST(RateLimiter, ABurstEmptiesTheBucketWhichRefillsAtTheRate) {
    RateLimiter limiter({10, 3});
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_FALSE(limiter.Allow("a", start));
    // Another key has its own bucket.
    EXPECT_TRUE(limiter.Allow("b", start));
    // 10 per second: one more after a tenth of a second, not before.
    EXPECT_FALSE(limiter.Allow("a", start + milliseconds(50)));
    EXPECT_TRUE(limiter.Allow("a", start + milliseconds(160)));
    // A long pause refills up to the burst, no further.
    const auto later = start + milliseconds(60'000);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", later));
    EXPECT_FALSE(limiter.Allow("a", later));
}

TEST(RateLimiter, ARateOfZeroIsNoLimit) {
    RateLimiter limiter({0, 0});
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("a"));
}

}  // namespace
}  // namespace ulvo::server
