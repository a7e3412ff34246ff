// Shared static helpers of the presentation: cached waits for staged tasks and scene utilities.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/task/task.h"

namespace ulvo {

class Helpers {
public:
    // One shared delay per exact duration; created on first request and kept for the run.
    static const ::ulvo::WaitForSeconds& WaitForSeconds(float seconds);
    // The one shared wait for the next fixed step.
    static const ::ulvo::WaitForFixedUpdate& WaitForFixedUpdate();
    // Destroys every child of node.
    static void DeleteChildren(GameObject* node);

    static inline std::unordered_map<float, std::unique_ptr<::ulvo::WaitForSeconds>> WaitDictionary;
    static inline const ::ulvo::WaitForFixedUpdate StaticFixedUpdateWait{};
};

}  // namespace ulvo
