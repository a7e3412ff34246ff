// Pointer and keyboard state of the current frame.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ulvo {
namespace {

constexpr int KeyIndex(Key key) { return static_cast<int>(key); }
bool ValidButton(int button) { return button >= 0 && button < 3; }

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr std::array<NamedKey, 11> kNamedKeys{{{"space", Key::Space},
                                               {"enter", Key::Enter},
                                               {"return", Key::Enter},
                                               {"escape", Key::Escape},
                                               {"esc", Key::Escape},
                                               {"backspace", Key::Backspace},
                                               {"tab", Key::Tab},
                                               {"up", Key::Up},
                                               {"down", Key::Down},
                                               {"left", Key::Left},
                                               {"right", Key::Right}}};

}  // namespace

bool ParseKeyName(std::string_view name, Key& out) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') {
            out = static_cast<Key>(KeyIndex(Key::A) + (c - 'a'));
            return true;
        }
        if (c >= '0' && c <= '9') {
            out = static_cast<Key>(KeyIndex(Key::Digit0) + (c - '0'));
            return true;
        }
        return false;
    }
    for (const NamedKey& k : kNamedKeys)
        if (k.name == lower) {
            out = k.key;
            return true;
        }
    return false;
}

std::string_view KeyName(Key key) {
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> a;
        for (int i = 0; i < 26; ++i) a[i] = std::string(1, char('a' + i));
        return a;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> a;
        for (int i = 0; i < 10; ++i) a[i] = std::string(1, char('0' + i));
        return a;
    }();
    const int k = KeyIndex(key);
    if (k >= KeyIndex(Key::A) && k <= KeyIndex(Key::Z)) return letters[k - KeyIndex(Key::A)];
    if (k >= KeyIndex(Key::Digit0) && k <= KeyIndex(Key::Digit9)) return digits[k - KeyIndex(Key::Digit0)];
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.name;
    return "unknown";
}

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && down_[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && up_[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && held_[button]; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && keyDown_[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && keyUp_[KeyIndex(key)]; }
bool Input::GetKey(Key key) { return key < Key::Count && keyHeld_[KeyIndex(key)]; }

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    wheel_ = {};
}

void Input::FeedPointerMove(Vec2 screen) { pointer_ = screen; }

void Input::FeedPointerButton(int button, bool down, Vec2 screen) {
    pointer_ = screen;
    if (!ValidButton(button)) return;
    // Only real transitions count, so a repeated event cannot fake a second press.
    if (down && !held_[button]) down_[button] = true;
    if (!down && held_[button]) up_[button] = true;
    held_[button] = down;
}

void Input::FeedWheel(Vec2 notches) { wheel_ += notches; }

void Input::FeedKey(Key key, bool down) {
    if (key == Key::Unknown || key >= Key::Count) return;
    const int k = KeyIndex(key);
    if (down && !keyHeld_[k]) keyDown_[k] = true;
    if (!down && keyHeld_[k]) keyUp_[k] = true;
    keyHeld_[k] = down;
}

void Input::Reset() {
    BeginFrame();
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    touchActive_ = false;
}

}  // namespace ulvo
