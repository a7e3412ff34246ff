/*
 * Connects coroutines to the scheduler that steps them. A Task owns its suspended frame until
 * Release hands it to the shared TaskState. From then on each co_await parks that state in one of
 * the scheduler's waiting places, and the scheduler resumes it from there. When the body ends, the
 * final awaiter destroys the frame and reports the state as finished.
 */
#include "platform/task/task.h"

#include <exception>

#include <fmt/format.h>

#include "platform/core/component.h"
#include "platform/core/platform_log.h"
#include "platform/task/task_scheduler.h"

namespace ulvo {

void Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // Takes its own reference, since destroying the frame also destroys the promise and the
    // reference held there.
    std::shared_ptr<TaskState> state = h.promise().state;
    // Cleared before the destroy, so that nothing reached from the frame's destructors can resume
    // or destroy it again.
    state->handle = {};
    h.destroy();
    if (state->scheduler) state->scheduler->Finished(*state);
    else state->done = true;
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to sort it by type. The coroutine then goes on to its
        // final suspend, so a failed task counts as done and its waiters continue.
        throw;
    } catch (const std::exception& e) {
        PlatformLog::Write(LogSeverity::Error, fmt::format("a staged task failed: {}", e.what()));
    } catch (...) {
        PlatformLog::Write(LogSeverity::Error, "a staged task failed with an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

std::shared_ptr<TaskState> Task::Release() {
    if (!handle_) return nullptr;
    std::shared_ptr<TaskState> state = handle_.promise().state;
    // Emptying handle_ keeps ~Task from destroying a frame that the state now refers to.
    state->handle = std::exchange(handle_, {});
    return state;
}

Task::Awaiter Task::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

bool Task::Awaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    const std::shared_ptr<TaskState>& parent = h.promise().state;
    Component* host = parent->host.Get();
    // The child gets the parent's host and runs at once, up to its first wait.
    childState = parent->scheduler->Start(std::move(child), host);
    // Returning false continues the parent without suspending it. Parking it behind a child that
    // has already ended would leave it waiting forever, as the waiters have been released by then.
    if (!childState || childState->done || childState->cancelled) return false;
    parent->scheduler->ResumeWhenDone(parent, childState);
    return true;
}

void TaskHandle::Stop() {
    if (state_ && state_->scheduler) state_->scheduler->Cancel(state_);
}

void TaskHandle::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    self->scheduler->ResumeWhenDone(self, target);
}

void WaitForSeconds::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    self->scheduler->ResumeAtGameTime(self, seconds);
}

void WaitForSecondsRealtime::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    self->scheduler->ResumeAtRealTime(self, seconds);
}

void WaitForFixedUpdate::Awaiter::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    self->scheduler->ResumeAfterFixedStep(self);
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    self->scheduler->ResumeNextFrame(self);
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const std::shared_ptr<TaskState>& self = h.promise().state;
    // Moved out of the coroutine frame into the state, where StepFrame can poll it.
    self->condition = std::move(condition);
    self->scheduler->ResumeWhenTrue(self);
}

}  // namespace ulvo
