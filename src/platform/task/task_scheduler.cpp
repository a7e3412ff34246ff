/*
 * Parks waiting tasks by what they wait for and resumes them from StepFrame and StepFixed. Start
 * and both steps go through Resume, which checks the host, runs the coroutine to its next wait and
 * disposes of it if it was cancelled meanwhile. Tasks released by a finished or cancelled one go
 * to ready_, which is drained once no coroutine is running. Cancelling does not search the queues:
 * a stale entry stays parked and is skipped when its turn comes.
 */
#include "platform/task/task_scheduler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/component.h"
#include "platform/core/platform_log.h"

namespace ulvo {

TaskScheduler::~TaskScheduler() {
    // Coroutine frames still parked here belong to tasks whose hosts outlived the scheduler.
    CancelAll(nextFrame_);
    CancelAll(afterFixed_);
    CancelAll(conditions_);
    for (TimedQueue* q : {&gameTimed_, &realTimed_}) {
        while (!q->empty()) {
            // Copied before pop, which destroys the element that top() refers to.
            std::shared_ptr<TaskState> state = q->top().state;
            q->pop();
            Cancel(state);
        }
    }
    // Last, as every cancel above hands the cancelled task's waiters to the ready list.
    CancelAll(ready_);
}

void TaskScheduler::CancelAll(std::vector<std::shared_ptr<TaskState>>& list) {
    // Cancelling releases waiters into ready_, which may be this very list: walk a snapshot.
    while (!list.empty()) {
        std::vector<std::shared_ptr<TaskState>> batch;
        batch.swap(list);
        for (auto& s : batch) Cancel(s);
    }
}

std::shared_ptr<TaskState> TaskScheduler::Start(Task task, Component* host) {
    std::shared_ptr<TaskState> state = task.Release();
    if (!state) return state;
    state->scheduler = this;
    state->host = host;
    // Remembers that there was a host, because a destroyed host and no host both leave the handle
    // empty. Resume cancels only in the first case.
    state->hosted = host != nullptr;
    Resume(state);
    return state;
}

void TaskScheduler::Cancel(const std::shared_ptr<TaskState>& state) {
    if (!state || state->done || state->cancelled) return;
    // Set before the frame is destroyed, so that a repeated Cancel from a destructor in it returns
    // at once.
    state->cancelled = true;
    // A task cannot be destroyed while it runs; Resume finishes the job when it suspends.
    if (!state->running && state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    for (auto& waiter : state->waiters) ready_.push_back(waiter);
    state->waiters.clear();
}

void TaskScheduler::ResumeAtGameTime(std::shared_ptr<TaskState> state, double seconds) {
    // Counts from the clock of the latest StepFrame: at 10.0, a wait of 0.5 is due at 10.5. order_
    // lets waits with the same due time resume in the order they were made.
    gameTimed_.push({gameTime_ + UsableDelay(seconds), order_++, std::move(state)});
}

void TaskScheduler::ResumeAtRealTime(std::shared_ptr<TaskState> state, double seconds) {
    realTimed_.push({realTime_ + UsableDelay(seconds), order_++, std::move(state)});
}

double TaskScheduler::UsableDelay(double seconds) {
    // A NaN due time would break the queue's ordering and stall every wait behind it.
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    static bool logged = false;
    if (!logged) {
        logged = true;
        PlatformLog::Write(LogSeverity::Warning, fmt::format("a task asked to wait {} seconds; it waits for the next "
                                                             "frame instead (reported once)",
                                                             seconds));
    }
    return 0;
}

void TaskScheduler::ResumeNextFrame(std::shared_ptr<TaskState> state) { nextFrame_.push_back(std::move(state)); }
void TaskScheduler::ResumeAfterFixedStep(std::shared_ptr<TaskState> state) { afterFixed_.push_back(std::move(state)); }
void TaskScheduler::ResumeWhenTrue(std::shared_ptr<TaskState> state) { conditions_.push_back(std::move(state)); }

void TaskScheduler::ResumeWhenDone(std::shared_ptr<TaskState> state, const std::shared_ptr<TaskState>& target) {
    target->waiters.push_back(std::move(state));
}

void TaskScheduler::Finished(TaskState& state) {
    state.done = true;
    // The waiters are only queued, since this runs inside the Resume call of the task that is
    // ending.
    for (auto& waiter : state.waiters) ready_.push_back(waiter);
    state.waiters.clear();
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    // Parked entries of cancelled tasks end here, as Cancel has already emptied their handle.
    if (!state || state->done || !state->handle) return;
    if (state->cancelled || (state->hosted && !state->host)) {
        Cancel(state);
        return;
    }
    // While this is set, Cancel only marks the task, because destroying an executing frame is
    // undefined behaviour.
    state->running = true;
    ++resumeDepth_;
    state->handle.resume();
    --resumeDepth_;
    state->running = false;
    // A task that ran to its end has cleared its own handle, so only one that suspended again is
    // destroyed here.
    if (state->cancelled && state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // A task may start another, which nests Resume. Only the outermost call drains, so waiters
    // never run in the middle of another task's step.
    if (resumeDepth_ == 0) DrainReady();
}

void TaskScheduler::DrainReady() {
    while (!ready_.empty()) {
        std::vector<std::shared_ptr<TaskState>> batch;
        // Resuming may add to ready_, so the walk uses a separate batch.
        batch.swap(ready_);
        for (auto& s : batch) Resume(s);
    }
}

void TaskScheduler::ResumeList(std::vector<std::shared_ptr<TaskState>>& list,
                               std::vector<std::shared_ptr<TaskState>>& spare) {
    // Tasks that wait again while we walk the batch join the next round, not this one.
    spare.swap(list);
    for (auto& s : spare) Resume(s);
    spare.clear();  // keeps its capacity for the next round
}

void TaskScheduler::ResumeDue(TimedQueue& queue, double now) {
    // Entries pushed during the loop get this number or a higher one and are left for a later
    // call. If order_ is 7, a task that waits 0 seconds again gets order 7 and stays, so the loop
    // ends. Delays are never negative, so a new entry cannot sort ahead of an older due one.
    const uint64_t before = order_;
    while (!queue.empty() && queue.top().due <= now && queue.top().order < before) {
        std::shared_ptr<TaskState> s = queue.top().state;
        queue.pop();
        Resume(s);
    }
}

void TaskScheduler::StepFixed() { ResumeList(afterFixed_, afterFixedSpare_); }

void TaskScheduler::StepFrame(double gameTime, double realTime) {
    // The clocks are set first so that waits begun during this step count from the current time.
    gameTime_ = gameTime;
    realTime_ = realTime;
    ResumeDue(gameTimed_, gameTime_);
    ResumeDue(realTimed_, realTime_);
    ResumeList(nextFrame_, nextFrameSpare_);
    if (!conditions_.empty()) {
        std::vector<std::shared_ptr<TaskState>> waiting;
        // Conditions that are still false, and waits begun during the walk, collect in the emptied
        // conditions_ for the next frame.
        waiting.swap(conditions_);
        for (auto& s : waiting) {
            // Dropped without calling the condition, as the task it belongs to is gone.
            if (s->cancelled || !s->handle) continue;
            if (s->condition && !s->condition()) {
                conditions_.push_back(std::move(s));
            } else {
                // Releases whatever the condition captured before the task goes on.
                s->condition = nullptr;
                Resume(s);
            }
        }
    }
}

size_t TaskScheduler::WaitingCount() const {
    // Cancelled entries count until their queue reaches them. Tasks waiting for another task are
    // not included.
    return gameTimed_.size() + realTimed_.size() + nextFrame_.size() + afterFixed_.size() + conditions_.size();
}

}  // namespace ulvo
