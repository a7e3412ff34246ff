// Staged tasks: C++20 coroutines hosted by a component and stepped by the frame loop.
//
//   Task Blink(GameObject* go) {
//       for (;;) { go->SetActive(!go->activeSelf()); co_await WaitForSeconds(0.5f); }
//   }
//   component->StartTask(Blink(go));
//
// A task runs at once until its first wait. It may wait game seconds (WaitForSeconds), real
// seconds (WaitForSecondsRealtime), the next frame (NextFrame), the next fixed step
// (WaitForFixedUpdate), a condition (WaitUntil), or another task (co_await a Task or TaskHandle).
// Destroying the host, or switching its object off, ends its tasks.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace ulvo {

class Component;
class TaskScheduler;

// Shared bookkeeping of one running task. Main thread only.
struct TaskState {
    std::coroutine_handle<> handle;  // empty once finished or cancelled
    Handle<Component> host;
    bool hosted = false;
    TaskScheduler* scheduler = nullptr;
    bool done = false;
    bool cancelled = false;
    bool running = false;
    std::vector<std::shared_ptr<TaskState>> waiters;  // tasks waiting for this one
    std::function<bool()> condition;                  // for WaitUntil
};

// The coroutine type of every staged task. Move-only; a Task that is never started is discarded.
class Task {
public:
    struct promise_type {
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A task that throws is logged and ends; the exception does not leave the frame loop.
        void unhandled_exception();
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    std::shared_ptr<TaskState> Release();

    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// A started task, as seen by others: finished or not, stop it, or co_await it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
    bool IsDone() const { return !state_ || state_->done || state_->cancelled; }
    void Stop();

    struct Awaiter {
        std::shared_ptr<TaskState> target;
        bool await_ready() const noexcept { return !target || target->done || target->cancelled; }
        void await_suspend(std::coroutine_handle<Task::promise_type> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    std::shared_ptr<TaskState> state_;
};

struct Task::Awaiter {
    Task child;
    std::shared_ptr<TaskState> childState;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<promise_type> h);
    void await_resume() const noexcept {}
};

// Waits a number of seconds of game time (slowed or stopped by the time scale).
class WaitForSeconds {
public:
    explicit constexpr WaitForSeconds(float seconds) : seconds_(seconds) {}
    float Seconds() const { return seconds_; }
    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {seconds_}; }

private:
    float seconds_;
};

// Waits a number of seconds of real time, whatever the time scale.
class WaitForSecondsRealtime {
public:
    explicit constexpr WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {seconds_}; }

private:
    float seconds_;
};

// Waits until just after the next fixed step.
class WaitForFixedUpdate {
public:
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {}; }
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const noexcept {}
};

}  // namespace ulvo
