// A histogram of durations with fixed memory: count, quantiles within half a percent, exact maximum.
#pragma once

#include <array>
#include <cstdint>

namespace ulvo {

// Durations from 1 µs to 100 s fall in buckets 1 % wide (shorter ones in the first, longer in the
// last), so a run of any length keeps the same few kilobytes. Quantile gives the middle of the
// bucket that holds the sample of that rank, clamped to the exact maximum.
class TimeHistogram {
public:
    static constexpr double kShortest = 1e-6;
    static constexpr double kStep = 1.01;
    static constexpr int kBuckets = 1852;  // 1 µs × 1.01 ^ 1852 is about 100 s

    void Add(double seconds);
    uint64_t count() const { return count_; }
    double max() const { return max_; }
    // The duration below or at which a fraction q (0..1) of the samples lie; 0 with none.
    double Quantile(double q) const;

private:
    static int Bucket(double seconds);

    std::array<uint32_t, kBuckets> buckets_{};
    uint64_t count_ = 0;
    double max_ = 0;
};

}  // namespace ulvo
