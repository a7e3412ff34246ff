// Shared wait objects for staged tasks, so that pacing loops allocate no delay per step.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/task/task.h"

namespace ulvo {

class WaitCache {
public:
    // One shared delay per exact duration (0.5 and 0.50001 are two entries); created on first
    // request and kept for the run.
    static const WaitForSeconds& Seconds(float seconds);
    // The one shared wait for the next fixed step.
    static const WaitForFixedUpdate& FixedUpdate() { return fixedUpdate_; }

private:
    static inline std::unordered_map<float, std::unique_ptr<WaitForSeconds>> byDuration_;
    static inline const WaitForFixedUpdate fixedUpdate_{};
};

}  // namespace ulvo
