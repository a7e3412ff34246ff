/*
 * Draws all random values from one engine that starts with a fixed seed, so a run repeats if it
 * makes the same draws in the same order. One extra draw shifts every later result.
 */
#include "platform/core/random.h"

namespace ulvo {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x5eed5eedULL);
    return engine;
}

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    const uint32_t bits = static_cast<uint32_t>(Engine()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::insideUnitSphere() {
    // Rejection sampling: points in the cube's corners are redrawn, so a call uses three draws per
    // try and the number of tries varies.
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace ulvo
