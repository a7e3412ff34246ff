/*
 * Runs a countdown as a task that ends in the object's destruction, started by Start when
 * lifetimeMs is positive or by a call to Init.
 */
#include "ui/auto_destroy.h"

#include "platform/core/game_object.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(AutoDestroy)

void AutoDestroy::DescribeFields(FieldList<AutoDestroy>& f) { f("lifetimeMs", &AutoDestroy::lifetimeMs); }

void AutoDestroy::Start() {
    if (lifetimeMs > 0) Init(lifetimeMs, nullptr);
}

void AutoDestroy::Init(int ms, std::function<void()> action) { StartTask(Countdown(ms, std::move(action))); }

Task AutoDestroy::Countdown(int ms, std::function<void()> action) {
    Handle<AutoDestroy> self = this;
    co_await Helpers::WaitForSeconds(static_cast<float>(ms) / 1000.0f);
    // The component may be destroyed during a wait, so self is checked after each one before the
    // object is touched.
    if (!self) co_return;
    if (action) {
        action();
        co_await Helpers::WaitForSeconds(0.5f);
        if (!self) co_return;
    }
    if (gameObject()->activeInHierarchy()) Destroy(gameObject());
}

}  // namespace ulvo
