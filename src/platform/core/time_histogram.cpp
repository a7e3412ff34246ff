// A histogram of durations.
#include "platform/core/time_histogram.h"

#include <algorithm>
#include <cmath>

namespace ulvo {

int TimeHistogram::Bucket(double seconds) {
    // Written as a negated test so that NaN also lands in bucket 0, and the logarithm below sees
    // only ratios above 1.
    if (!(seconds > kShortest)) return 0;
    // Bucket b starts at kShortest × kStep^b: 1.5 µs gives ln 1.5 / ln 1.01 ≈ 40.7, so bucket 40.
    const double index = std::log(seconds / kShortest) / std::log(kStep);
    return std::min(kBuckets - 1, static_cast<int>(index));
}

void TimeHistogram::Add(double seconds) {
    // A bad duration still counts as a sample, of zero length; infinity must not reach the int
    // cast in Bucket.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    ++buckets_[static_cast<size_t>(Bucket(seconds))];
    ++count_;
    max_ = std::max(max_, seconds);
}

double TimeHistogram::Quantile(double q) const {
    if (count_ == 0) return 0;
    // The rank of the sample asked for, counted from 1 (nearest rank).
    const auto rank =
        static_cast<uint64_t>(std::max(1.0, std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_))));
    uint64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += buckets_[static_cast<size_t>(b)];
        // Half a step up is the bucket's middle on the logarithmic scale.
        if (seen >= rank) return std::min(max_, kShortest * std::pow(kStep, b + 0.5));
    }
    return max_;
}

}  // namespace ulvo
