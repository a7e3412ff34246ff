// Turns the real seconds of each frame into the frame's game time, the fixed steps to run and how far
// game time has moved past the last of them (so bodies can be drawn between two steps).
#pragma once

namespace ulvo {

class FrameClock {
public:
    // Longest frame the clocks accept, in seconds of real and of game time. A longer stall is
    // dropped: game time and the fixed steps both advance by at most this much, so they agree.
    static constexpr float kMaxFrameTime = 0.25f;

    struct Tick {
        double realSeconds = 0;   // the frame's real seconds (0 for a negative or non-finite input)
        float frameTime = 0;      // the same, capped (Time::unscaledDeltaTime)
        float deltaTime = 0;      // game seconds: frameTime × time scale, capped (Time::deltaTime)
        int fixedSteps = 0;       // whole fixed steps of game time due this frame
        float interpolation = 0;  // game time past the last fixed step, in steps: 0 <= x < 1
    };

    explicit FrameClock(double fixedStep) : fixedStep_(fixedStep) {}

    Tick Advance(double realSeconds, float timeScale);

private:
    double fixedStep_;
    double accumulator_ = 0;  // game time not yet covered by fixed steps
};

}  // namespace ulvo
