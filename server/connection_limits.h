// How many connections a process holds open, in all and from each client address: a new one past
// either bound is closed at once, so that no client, however many sockets it opens, takes every
// connection the server can hold.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace ulvo::server {

class ConnectionLimits {
public:
    // perAddress 0: no bound per address.
    ConnectionLimits(int total, int perAddress) : total_(total), perAddress_(perAddress) {}

    // Counts a new connection from address; false, counting nothing, when it would pass a bound.
    // Any thread.
    bool Admit(const std::string& address);
    // Forgets a connection that Admit counted.
    void Release(const std::string& address);
    // The connections counted now.
    int Open() const;

private:
    const int total_;
    const int perAddress_;
    mutable std::mutex mutex_;
    int open_ = 0;
    std::unordered_map<std::string, int> byAddress_;
};

}  // namespace ulvo::server
