// Plays a frame loop for a span of game time in 1/60 s frames, for the tests of one system.
#pragma once

#include <cmath>

#include "platform/core/frame_loop.h"

namespace ulvo::testing {

// Runs the frames that make up seconds, rounded to the nearest whole frame.
inline void PlaySeconds(FrameLoop& loop, double seconds) {
    for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) loop.RunFrame(1 / 60.0);
}

}  // namespace ulvo::testing
