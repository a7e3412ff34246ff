/*
 * Turns a frame's real duration into capped game time and a number of fixed steps, carrying the
 * unspent remainder over to the next call.
 */
#include "platform/core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace ulvo {

FrameClock::Tick FrameClock::Advance(double realSeconds, float timeScale) {
    Tick tick;
    tick.realSeconds = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0;
    tick.frameTime = std::min(static_cast<float>(tick.realSeconds), kMaxFrameTime);
    tick.deltaTime = std::min(tick.frameTime * timeScale, kMaxFrameTime);
    accumulator_ += tick.deltaTime;
    // The tolerance keeps 0.02-second frames from missing a step to rounding.
    while (accumulator_ + 1e-9 >= fixedStep_) {
        // With a step of 0.02 and 0.05 seconds gathered, two steps run, 0.01 remains and
        // interpolation is 0.5.
        accumulator_ -= fixedStep_;
        ++tick.fixedSteps;
    }
    // The tolerance can leave the remainder slightly below zero, hence the lower clamp.
    tick.interpolation = std::clamp(static_cast<float>(accumulator_ / fixedStep_), 0.0f, 1.0f);
    return tick;
}

}  // namespace ulvo
