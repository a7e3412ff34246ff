/*
 * Refills a key's bucket for the time since its last request, then takes one token if a whole one
 * is there. One mutex guards the map.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace ulvo::server {
namespace {

constexpr size_t PRUNE_ABOVE = 100'000;

}  // namespace

bool RateLimiter::Allow(const std::string& key, std::chrono::steady_clock::time_point now) {
    if (limit_.perSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > PRUNE_ABOVE) Prune(now);
    auto [it, added] = buckets_.try_emplace(key, Bucket{limit_.burst, now});
    Bucket& bucket = it->second;
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    // At 20 per second, a bucket holding 0.5 tokens 0.1 s ago now holds 2.5. The cap keeps an idle
    // key at burst.
    bucket.tokens = std::min(limit_.burst, bucket.tokens + seconds * limit_.perSecond);
    bucket.updated = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::Prune(std::chrono::steady_clock::time_point now) {
    // After this many seconds (100 / 20 = 5) even an empty bucket is full, so forgetting it
    // changes no answer. The caller holds the mutex.
    const double refill = limit_.burst / limit_.perSecond;
    std::erase_if(buckets_, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.updated).count() >= refill;
    });
}

}  // namespace ulvo::server
