// Token buckets by key (an address, a token's hash), kept in this process only: with several
// processes each limits what reaches it, which bounds the total by the process count.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/server_settings.h"

namespace ulvo::server {

class RateLimiter {
public:
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    // Takes one request from the key's bucket; false when it is empty. Always true when the
    // limit is off.
    bool Allow(const std::string& key, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point updated;
    };
    // Forgets the buckets that have refilled, so that the map does not grow without end.
    void Prune(std::chrono::steady_clock::time_point now);

    RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace ulvo::server
