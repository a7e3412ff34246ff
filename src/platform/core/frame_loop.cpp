#include "platform/core/frame_loop.h"

#include <algorithm>

#include "platform/core/time.h"

namespace ulvo {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {
    Time::deltaTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::time_ = 0;
    Time::realtime_ = 0;
    Time::frameCount_ = 0;
    Time::timeScale_ = 1;
}

FrameLoop::~FrameLoop() = default;

void FrameLoop::AddSystem(FrameSystem* system) { systems_.push_back(system); }

void FrameLoop::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void FrameLoop::RunFrame(double realSeconds) {
    const float frame = std::clamp(static_cast<float>(realSeconds), 0.0f, kMaxFrameTime);
    Time::unscaledDeltaTime_ = frame;
    Time::deltaTime_ = frame * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::realtime_ += realSeconds;
    ++Time::frameCount_;

    scene_.RunStarts();
    RunFixedSteps();
    scene_.RunUpdate();
    scene_.Tasks().StepFrame(Time::time_, Time::realtime_);
    for (FrameSystem* s : systems_) s->FrameUpdate();
    scene_.RunLateUpdate();
    scene_.EndOfFrame(Time::time_);
    for (FrameSystem* s : systems_) s->EndOfFrame();
}

void FrameLoop::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::kFixedDeltaTime;  // in game seconds, so the time scale slows it too
    int steps = 0;
    Time::inFixedStep_ = true;
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        scene_.RunFixedUpdate();
        for (FrameSystem* s : systems_) s->FixedStep();
        scene_.Tasks().StepFixed();
    }
    Time::inFixedStep_ = false;
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // drop the stall
}

}  // namespace ulvo
