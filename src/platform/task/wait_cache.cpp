/*
 * Looks up waits by exact float key and builds each on its first miss.
 */
#include "platform/task/wait_cache.h"

namespace ulvo {

const WaitForSeconds& WaitCache::Seconds(float seconds) {
    auto [it, inserted] = byDuration_.try_emplace(seconds);
    if (inserted) it->second = std::make_unique<WaitForSeconds>(seconds);
    return *it->second;
}

}  // namespace ulvo
