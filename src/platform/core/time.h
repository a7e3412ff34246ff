// The clocks game code reads: game time (scaled), real time, frame and fixed-step lengths.
#pragma once

#include <cstdint>

namespace ulvo {

// Set by the frame loop only; game code never reads the wall clock, so a seeded headless run
// on the virtual clock is deterministic.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Seconds of game time this frame (scaled by timeScale), or the fixed step inside FixedUpdate.
    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Game seconds since start.
    static double time() { return time_; }
    // Real seconds since start, unaffected by the time scale.
    static double realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return frameCount_; }
    // How far game time is past the last fixed step, in steps (0 to 1): where to draw a body
    // between its last two physics poses.
    static float fixedStepFraction() { return fixedStepFraction_; }

private:
    friend class FrameLoop;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline float fixedStepFraction_ = 0;
};

}  // namespace ulvo
