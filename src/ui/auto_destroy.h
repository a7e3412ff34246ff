// Removes its object after a delay, optionally running an action first.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class AutoDestroy : public Component {
    ULVO_COMPONENT(AutoDestroy)
public:
    static void DescribeFields(FieldList<AutoDestroy>& fields);

    // After ms milliseconds: runs action (then waits 0.5 s more) and destroys the object when it
    // is active in the scene; an inactive object is left alone.
    void Init(int ms, std::function<void()> action);

private:
    Task Countdown(int ms, std::function<void()> action);
};

}  // namespace ulvo
