// Removes its object after a delay, optionally running an action first.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class AutoDestroy : public Component {
    ULVO_COMPONENT(AutoDestroy)
public:
    // Set on a template that must remove itself: the countdown starts when the object starts.
    // 0: wait for Init.
    int lifetimeMs = 0;

    static void DescribeFields(FieldList<AutoDestroy>& fields);

    // After ms milliseconds: runs action (then waits 0.5 s more) and destroys the object when it
    // is active in the scene; an inactive object is left alone.
    void Init(int ms, std::function<void()> action);

protected:
    void Start() override;

private:
    Task Countdown(int ms, std::function<void()> action);
};

}  // namespace ulvo
