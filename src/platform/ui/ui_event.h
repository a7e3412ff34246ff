// A list of click listeners, as buttons hold them.
#pragma once

#include <functional>
#include <vector>

namespace ulvo {

// Listeners run in the order they were added. Copying a component does not copy its runtime
// listeners (they usually capture the original), so a copy starts with none.
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Calls every listener; listeners added or removed meanwhile take effect from the next call.
    void Invoke() const {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot)
            if (listener) listener();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace ulvo
