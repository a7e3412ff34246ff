// Runs one frame at a time: clocks, fixed steps, component hooks, tasks and engine systems,
// always in the order written in docs/architecture.md.
#pragma once

#include <vector>

#include "platform/core/frame_clock.h"
#include "platform/core/scene.h"

namespace ulvo {

// An engine service stepped by the frame loop (physics, tweens, animation, drawing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep() {}    // after the components' FixedUpdate, once per fixed step
    virtual void FrameUpdate() {}  // after Update and the tasks, before LateUpdate
    virtual void EndOfFrame() {}   // after LateUpdate and the frame's destroys (drawing)
};

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene);
    ~FrameLoop();

    // Systems run in the order they were added.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Advances every clock by realSeconds of real time and runs one frame. A frame longer than
    // FrameClock::kMaxFrameTime counts as that long for game time and fixed steps alike.
    void RunFrame(double realSeconds);

    Scene& scene() { return scene_; }

private:
    void RunFixedSteps(int steps);

    Scene& scene_;
    std::vector<FrameSystem*> systems_;
    FrameClock clock_;
};

}  // namespace ulvo
