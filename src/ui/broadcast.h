// A list of subscribers to one kind of announcement, called in the order they were added.
#pragma once

#include <utility>
#include <vector>

namespace ulvo {

// Handler is a callable type (a std::function); the subscribers are called on the main thread.
template <typename Handler>
class Broadcast {
public:
    // Adds a subscriber; returns the token that Remove takes.
    int Add(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    // Removes the subscriber of a token; an unknown token does nothing.
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    // True while nobody subscribes.
    bool Empty() const { return handlers_.empty(); }
    // Calls every subscriber with the arguments, in the order they were added.
    template <typename... Args>
    void Raise(const Args&... args) const {
        const auto copy = handlers_;  // a handler may subscribe or unsubscribe
        for (const auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace ulvo
