/*
 * Checks both bounds and counts a connection under one lock, so two threads cannot both take the
 * last place; Release must get the address that Admit counted.
 */
#include "server/connection_limits.h"

namespace ulvo::server {

bool ConnectionLimits::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (open_ >= total_) return false;
    int& fromAddress = byAddress_[address];
    if (perAddress_ > 0 && fromAddress >= perAddress_) return false;
    ++fromAddress;
    ++open_;
    return true;
}

void ConnectionLimits::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --open_;
    auto found = byAddress_.find(address);
    // Erasing an address at zero keeps the map from growing with every client ever seen.
    if (found != byAddress_.end() && --found->second <= 0) byAddress_.erase(found);
}

int ConnectionLimits::Open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace ulvo::server
