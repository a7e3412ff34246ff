// Runs one frame at a time: clocks, fixed steps, component hooks, tasks and engine systems,
// always in the order written in docs/architecture.md.
#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace ulvo {

// An engine service stepped by the frame loop (physics, tweens, animation, drawing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep() {}     // after the components' FixedUpdate, once per fixed step
    virtual void FrameUpdate() {}   // after Update and the tasks, before LateUpdate
    virtual void EndOfFrame() {}    // after LateUpdate and the frame's destroys (drawing)
};

class FrameLoop {
public:
    // At most this many fixed steps per frame; a longer stall is dropped rather than caught up.
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // Longest frame the game clock accepts, in seconds.
    static constexpr float kMaxFrameTime = 0.25f;

    explicit FrameLoop(Scene& scene);
    ~FrameLoop();

    // Systems run in the order they were added.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Advances every clock by realSeconds of real time and runs one frame.
    void RunFrame(double realSeconds);

    Scene& scene() { return scene_; }

private:
    void RunFixedSteps();

    Scene& scene_;
    std::vector<FrameSystem*> systems_;
    double fixedAccumulator_ = 0;
};

}  // namespace ulvo
