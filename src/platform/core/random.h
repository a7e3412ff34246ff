// The one shared random generator of the game; seedable for repeatable runs.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/vector_math.h"

namespace ulvo {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Single in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    // Uniform point inside the unit ball.
    static Vec3 insideUnitSphere();

private:
    static std::mt19937_64& Engine();
};

}  // namespace ulvo
