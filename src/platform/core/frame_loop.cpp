/*
 * Drives the scene, its tasks and the added systems through one frame in a fixed order. RunFrame
 * first updates the shared Time values from the clock, so the hooks that follow read this frame's
 * times. Fixed steps come before Update, and systems get their last call after the scene's end of
 * frame.
 */
#include "platform/core/frame_loop.h"

#include "platform/core/time.h"

namespace ulvo {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene), clock_(Time::kFixedDeltaTime) {
    // These values are static and outlive a loop, so a new one resets them.
    Time::deltaTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::time_ = 0;
    Time::realtime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale_ = 1;
    Time::fixedStepFraction_ = 0;
}

FrameLoop::~FrameLoop() = default;

// The loop stores a bare pointer without owning it, so a system must be removed before it is
// destroyed.
void FrameLoop::AddSystem(FrameSystem* system) { systems_.push_back(system); }

void FrameLoop::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void FrameLoop::RunFrame(double realSeconds) {
    const FrameClock::Tick tick = clock_.Advance(realSeconds, Time::timeScale_);
    Time::unscaledDeltaTime_ = tick.frameTime;
    Time::deltaTime_ = tick.deltaTime;
    Time::time_ += Time::deltaTime_;
    Time::realtime_ += tick.realSeconds;
    ++Time::frameCount_;

    scene_.RunStarts();
    RunFixedSteps(tick.fixedSteps);
    // Set after the fixed steps, so code running inside them still sees the previous frame's
    // fraction.
    Time::fixedStepFraction_ = tick.interpolation;
    scene_.RunUpdate();
    scene_.Tasks().StepFrame(Time::time_, Time::realtime_);
    for (FrameSystem* s : systems_) s->FrameUpdate();
    scene_.RunLateUpdate();
    scene_.EndOfFrame(Time::time_);
    for (FrameSystem* s : systems_) s->EndOfFrame();
}

void FrameLoop::RunFixedSteps(int steps) {
    Time::inFixedStep_ = true;
    for (int i = 0; i < steps; ++i) {
        scene_.RunFixedUpdate();
        for (FrameSystem* s : systems_) s->FixedStep();
        scene_.Tasks().StepFixed();
    }
    Time::inFixedStep_ = false;
}

}  // namespace ulvo
