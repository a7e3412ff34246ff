#include "util/chronos.h"

#include "platform/core/game_object.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Chronos)

void Chronos::DescribeFields(FieldList<Chronos>&) {}

void Chronos::Awake() {
    // Only one host exists: a second one removes itself.
    if (instance_ && instance_.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void Chronos::EnsureHost() {
    if (instance_) return;
    LLogger::Dc("Chronos usage detected!!");
    LLogger::Dc("Chronos Init...");
    GameObject* host = GameObject::Create("[UTILITY]Chronos");
    instance_ = host->AddComponent<Chronos>();
}

void Chronos::WaitOnSecond(std::function<void()> act, float delay) {
    EnsureHost();
    instance_->StartTask(instance_->Run(std::move(act), delay, false));
}

void Chronos::WaitOnRealtimeSecond(std::function<void()> act, float delay) {
    EnsureHost();
    instance_->StartTask(instance_->Run(std::move(act), delay, true));
}

Task Chronos::Run(std::function<void()> act, float delay, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime(delay);
    else co_await WaitForSeconds(delay);
    if (!chronosInit) {
        LLogger::Dc("Chronos Init Done!");
        chronosInit = true;
    }
    if (act) act();
}

}  // namespace ulvo
