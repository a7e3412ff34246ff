// Pointer and keyboard state of the current frame, fed by the backend and read by game code.
//
// Screen space: pixels of the 9:16 game viewport (the letterboxed picture, not the window), x to the
// right from the viewport's left edge, y up from its bottom edge, as the cameras and canvases use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/vector_math.h"

namespace ulvo {

// The keys a game and its scripts use.
enum class Key : uint8_t {
    Unknown,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// Reads a key name as scripts write it: "space", "enter"/"return", "escape"/"esc", "backspace", "tab",
// "up", "down", "left", "right", a letter "a".."z" or a digit "0".."9" (any letter case).
bool ParseKeyName(std::string_view name, Key& out);
// The canonical lower-case name of a key ("space", "b", "1").
std::string_view KeyName(Key key);

class Input {
public:
    // Primary pointer button (0; touches map to it) went down / up this frame, or is held now.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Pointer position in screen space (see the top of this file); z is 0.
    static Vec3 mousePosition() { return {pointer_.x, pointer_.y, 0}; }
    // Wheel movement this frame in notches; y > 0 scrolls up (away from the user).
    static Vec2 mouseScrollDelta() { return wheel_; }
    // The key went down / up this frame, or is held now.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    // True while a touch (rather than the mouse) drives the primary pointer.
    static bool touchActive() { return touchActive_; }

    // Backend side. BeginFrame clears this frame's edges; the Feed calls record events as they arrive.
    static void BeginFrame();
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerButton(int button, bool down, Vec2 screen);
    static void FeedWheel(Vec2 notches);
    static void FeedKey(Key key, bool down);
    static void FeedTouchActive(bool active) { touchActive_ = active; }
    // Forgets every held button and key (a new run, or the window lost focus).
    static void Reset();

private:
    static constexpr int kButtons = 3;
    static inline Vec2 pointer_{};
    static inline Vec2 wheel_{};
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline bool keyHeld_[static_cast<int>(Key::Count)] = {};
    static inline bool keyDown_[static_cast<int>(Key::Count)] = {};
    static inline bool keyUp_[static_cast<int>(Key::Count)] = {};
    static inline bool touchActive_ = false;
};

}  // namespace ulvo
