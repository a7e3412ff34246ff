// Steps the staged tasks of one scene: who waits for what, and resuming them in a fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "platform/task/task.h"

namespace ulvo {

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Starts the task (optionally hosted by a component) and runs it until its first wait.
    std::shared_ptr<TaskState> Start(Task task, Component* host = nullptr);
    void Cancel(const std::shared_ptr<TaskState>& state);

    // Parking places, used by the awaiters.
    void ResumeAtGameTime(std::shared_ptr<TaskState> state, double seconds);
    void ResumeAtRealTime(std::shared_ptr<TaskState> state, double seconds);
    void ResumeNextFrame(std::shared_ptr<TaskState> state);
    void ResumeAfterFixedStep(std::shared_ptr<TaskState> state);
    void ResumeWhenTrue(std::shared_ptr<TaskState> state);
    void ResumeWhenDone(std::shared_ptr<TaskState> state, const std::shared_ptr<TaskState>& target);
    void Finished(TaskState& state);

    // Called by the frame loop: after each fixed step, and once per frame with the current clocks.
    void StepFixed();
    void StepFrame(double gameTime, double realTime);

    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    size_t WaitingCount() const;

private:
    struct Timed {
        double due;
        uint64_t order;
        std::shared_ptr<TaskState> state;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    // Non-finite and negative delays become 0 (the next frame), with one warning per run.
    static double UsableDelay(double seconds);
    void CancelAll(std::vector<std::shared_ptr<TaskState>>& list);
    void Resume(const std::shared_ptr<TaskState>& state);
    void ResumeList(std::vector<std::shared_ptr<TaskState>>& list, std::vector<std::shared_ptr<TaskState>>& spare);
    void ResumeDue(TimedQueue& queue, double now);
    void DrainReady();

    TimedQueue gameTimed_;
    TimedQueue realTimed_;
    std::vector<std::shared_ptr<TaskState>> nextFrame_;
    std::vector<std::shared_ptr<TaskState>> afterFixed_;
    std::vector<std::shared_ptr<TaskState>> conditions_;
    std::vector<std::shared_ptr<TaskState>> ready_;
    std::vector<std::shared_ptr<TaskState>> nextFrameSpare_;
    std::vector<std::shared_ptr<TaskState>> afterFixedSpare_;
    uint64_t order_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace ulvo
