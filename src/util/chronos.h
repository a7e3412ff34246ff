// Runs an action once after a delay, for code that has no component of its own to host a task.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class Chronos : public Component {
    ULVO_COMPONENT(Chronos)
public:
    // Becomes true when the first delayed action has run.
    static inline bool chronosInit = false;

    // Runs act once after delay seconds of game time (slowed or stopped by the time scale).
    static void WaitOnSecond(std::function<void()> act, float delay);
    // Runs act once after delay seconds of real time.
    static void WaitOnRealtimeSecond(std::function<void()> act, float delay);
    // The host, or nullptr before first use (and after its scene is gone).
    static Chronos* instance() { return instance_.Get(); }

    static void DescribeFields(FieldList<Chronos>& fields);

protected:
    void Awake() override;

private:
    // False (and nothing is created) when there is no active scene to host the actions.
    static bool EnsureHost();
    Task Run(std::function<void()> act, float delay, bool realtime);

    static inline Handle<Chronos> instance_;
};

}  // namespace ulvo
