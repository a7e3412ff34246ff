// Pointer and keyboard state of the current frame, fed by the backend and read by game code.
//
// Screen space: pixels of the 9:16 game viewport (the letterboxed picture, not the window), x to the
// right from the viewport's left edge, y up from its bottom edge, as the cameras and canvases use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    Backquote,
    Count
};

// Reads a key name as scripts write it: "space", "enter"/"return", "escape"/"esc", "backspace", "tab",
// "up", "down", "left", "right", "backquote", a letter "a".."z" or a digit "0".."9" (any letter case).
bool ParseKeyName(std::string_view name, Key& out);
// The canonical lower-case name of a key ("space", "b", "1").
std::string_view KeyName(Key key);

// One step of typing while text input is on: text (UTF-8, one or more characters) or an editing key.
struct TextEvent {
    enum class Kind : uint8_t { Text, Backspace, Return, Escape };
    Kind kind = Kind::Text;
    std::string text;  // Text only

    bool operator==(const TextEvent&) const = default;
};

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

    // Text input, for the text field that has the focus. While it is on, what the player types
    // arrives as textEvents() (typed text, Backspace, Return and Escape, in the order typed, key
    // repeats included), and every key pressed while it is on stays hidden from GetKeyDown, GetKey
    // and GetKeyUp until it is released, so no game shortcut acts on typing. On a phone it shows the
    // on-screen keyboard. Stop drops the events not yet read, so the next field does not get them.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive() { return textActive_; }
    // This frame's typing; empty while text input is off.
    static const std::vector<TextEvent>& textEvents() { return textEvents_; }

    // Backend side. BeginFrame clears this frame's edges; the Feed calls record events as they arrive.
    static void BeginFrame();
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerButton(int button, bool down, Vec2 screen);
    static void FeedWheel(Vec2 notches);
    // A key went down (again, for a key repeat) or up. While text input is on, a press of
    // Backspace, Enter or Escape also becomes a TextEvent.
    static void FeedKey(Key key, bool down);
    // Typed UTF-8 text; ignored while text input is off. Control characters and malformed UTF-8
    // are dropped, so a text field only ever holds printable, well-formed text.
    static void FeedText(std::string_view utf8);
    static void FeedTouchActive(bool active) { touchActive_ = active; }
    // Forgets every held button and key and this frame's typing (a new run, or the window lost
    // focus); text input stays as it was, since the focused field does not change.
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
    static inline bool keyTyped_[static_cast<int>(Key::Count)] = {};  // pressed while typing, still held
    static inline bool textActive_ = false;
    static inline std::vector<TextEvent> textEvents_;
    static inline bool touchActive_ = false;
};

}  // namespace ulvo
