/*
 * Runs callbacks after a delay on one shared host component, created on first use. Both public
 * calls go through EnsureHost, then start Run as a task on that host. With no active scene the
 * action is dropped without being called.
 */
#include "util/chronos.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/soft_assert.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Chronos)

void Chronos::DescribeFields(FieldList<Chronos>&) {}

void Chronos::Awake() {
    // Only one host exists: a second one removes itself.
    if (instance_ && instance_.Get() != this) {
        // The return keeps instance_ on the first host, so a duplicate never takes over.
        Destroy(gameObject());
        return;
    }
    instance_ = this;
}

bool Chronos::EnsureHost() {
    if (instance_) return true;
    if (!ULVO_ASSERT(Scene::Active(), "a delayed action needs an active scene to host it")) return false;
    LLogger::Dc("Chronos usage detected!!");
    LLogger::Dc("Chronos Init...");
    GameObject* host = GameObject::Create("[UTILITY]Chronos");
    // Set here too, so the caller can use instance_ straight away, whenever Awake runs.
    instance_ = host->AddComponent<Chronos>();
    return true;
}

void Chronos::WaitOnSecond(std::function<void()> act, float delay) {
    if (EnsureHost()) instance_->StartTask(instance_->Run(std::move(act), delay, false));
}

void Chronos::WaitOnRealtimeSecond(std::function<void()> act, float delay) {
    if (EnsureHost()) instance_->StartTask(instance_->Run(std::move(act), delay, true));
}

Task Chronos::Run(std::function<void()> act, float delay, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime(delay);
    else co_await WaitForSeconds(delay);
    // The flag is static, so a later host doesn't log this again; it is already true inside the
    // first action.
    if (!chronosInit) {
        LLogger::Dc("Chronos Init Done!");
        chronosInit = true;
    }
    if (act) act();
}

}  // namespace ulvo
