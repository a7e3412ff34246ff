/*
 * Switches a component on and off and tracks the staged tasks it hosts. SetEnabled and StartTask
 * reach the scene through the owner, and act on it only while the owner is active there and the
 * component is not marked destroyed. The scene's task runner shares each task's state with this
 * list, so a task is stopped by flagging that state as cancelled.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"

namespace ulvo {

// Only the base and the enabled flag are copied; owner, lifecycle flags and tasks keep their
// defaults, so a clone begins unowned and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() { StopAllTasks(); }

Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* scene = owner_ ? owner_->scene() : nullptr;
    if (!scene || !owner_->activeInHierarchy() || destroyed_) return;
    if (enabled) scene->GoLive(this);
    else scene->GoDormant(this);
}

TaskHandle Component::StartTask(Task task) {
    Scene* scene = owner_ ? owner_->scene() : nullptr;
    if (!scene || !owner_->activeInHierarchy() || destroyed_) {
        PlatformLog::Write(LogSeverity::Warning, "a task cannot start on an object that is not active in the scene");
        return {};
    }
    // Forget finished tasks now and then so long-lived hosts do not accumulate them.
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& s) { return s->done || s->cancelled; });
    std::shared_ptr<TaskState> state = scene->Tasks().Start(std::move(task), this);
    // The task has already run to its first wait and may be over, so only a pending one is kept.
    if (state && !state->done && !state->cancelled) tasks_.push_back(state);
    return TaskHandle(state);
}

void Component::StopAllTasks() {
    if (tasks_.empty()) return;
    std::vector<std::shared_ptr<TaskState>> stopping;
    // Emptying the member first means that destructors run by destroy() below find no tasks if
    // they call back here.
    stopping.swap(tasks_);
    // Mark all first so a task woken by another's end does not run on a dying host.
    for (auto& s : stopping) s->cancelled = s->cancelled || !s->done;
    for (auto& s : stopping) {
        if (s->done) continue;
        // A running task may be the very caller of this method, and destroying a coroutine that is
        // not suspended is undefined, so it is only left flagged.
        if (!s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

size_t Component::RunningTaskCount() const {
    size_t n = 0;
    for (const auto& s : tasks_) n += !s->done && !s->cancelled;
    return n;
}

}  // namespace ulvo
