// A light, copyable reference to one running tween, for setting it up and stopping it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace ulvo {

class TweenManager;

// Restart plays each loop from the start again; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

// Every setter returns the reference for chaining:
//   Tween::Move(go, {0, 3, 0}, 1.25f).SetEase(Ease::Linear).OnComplete([] { ... });
// Once the tween has ended (completed, killed, or its target destroyed) every call is a no-op.
class TweenRef {
public:
    TweenRef() = default;

    TweenRef& SetEase(Ease ease);
    // Rounds every written value to whole units (colours are never rounded).
    TweenRef& SetSnapping(bool snapping = true);
    // Waits this many seconds before starting; the start value is read when the wait ends.
    TweenRef& SetDelay(float seconds);
    // Plays count loops in all (-1: forever; OnComplete then never runs).
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advances by real time, unaffected by the time scale.
    TweenRef& SetUnscaled(bool unscaled = true);
    // Runs once, after the last loop has written the end value. Replaces an earlier callback.
    TweenRef& OnComplete(std::function<void()> callback);

    // Stops the tween where it is, without its completion callback.
    void Kill();
    // Jumps to the end value and runs the completion callback.
    void Complete();
    // True until the tween has ended.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenManager;
    TweenRef(TweenManager* manager, uint32_t serial, uint32_t index, uint32_t generation)
        : manager_(manager), serial_(serial), index_(index), generation_(generation) {}
    // The manager, or null once it is gone.
    TweenManager* Manager() const;

    TweenManager* manager_ = nullptr;
    uint32_t serial_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace ulvo
