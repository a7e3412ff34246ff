// Pointer and keyboard state of the current frame.
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ulvo {
namespace {

constexpr int KeyIndex(Key key) { return static_cast<int>(key); }
// The bound must equal Input::kButtons, the size of the button arrays this check guards.
bool ValidButton(int button) { return button >= 0 && button < 3; }

struct NamedKey {
    std::string_view name;
    Key key;
};

// KeyName returns the first entry that has the key, so the canonical name must stand before its
// alias: "enter" before "return", "escape" before "esc". Names are lower case because ParseKeyName
// lowers its input before comparing.
constexpr std::array<NamedKey, 12> kNamedKeys{{{"space", Key::Space},
                                               {"enter", Key::Enter},
                                               {"return", Key::Enter},
                                               {"escape", Key::Escape},
                                               {"esc", Key::Escape},
                                               {"backspace", Key::Backspace},
                                               {"tab", Key::Tab},
                                               {"up", Key::Up},
                                               {"down", Key::Down},
                                               {"left", Key::Left},
                                               {"right", Key::Right},
                                               {"backquote", Key::Backquote}}};

// The editing key a press stands for while typing, if it is one.
bool EditingKind(Key key, TextEvent::Kind& out) {
    switch (key) {
        case Key::Backspace: out = TextEvent::Kind::Backspace; return true;
        case Key::Enter: out = TextEvent::Kind::Return; return true;
        case Key::Escape: out = TextEvent::Kind::Escape; return true;
        default: return false;
    }
}

// Length of the well-formed UTF-8 sequence at the start of s and its code point; 0 when malformed
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    // s must not be empty, as the first byte is read without a size check.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // The lead byte gives the length, the top bits of the code point and the smallest value that
    // needs that length. Bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80
    // and so accepted. C0 80 would decode to 0, below the minimum, and is rejected as overlong.
    if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07, minimum = 0x10000;
    else return 0;
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Covers tab and line breaks as well, so typed text holds none; Enter reaches a text field as a
// Return event from FeedKey.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The printable, well-formed part of typed text.
std::string PrintableText(std::string_view utf8) {
    std::string kept;
    while (!utf8.empty()) {
        char32_t cp = 0;
        const size_t length = DecodeUtf8(utf8, cp);
        // A malformed sequence costs one byte, and decoding tries again at the next: a stray C3
        // before "a" is dropped and the "a" kept. The step of at least 1 also makes the loop end.
        const size_t step = length ? length : 1;
        if (length && !IsControl(cp)) kept.append(utf8.substr(0, step));
        utf8.remove_prefix(step);
    }
    return kept;
}

}  // namespace

// On failure out is left untouched.
bool ParseKeyName(std::string_view name, Key& out) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') {
            // Relies on A to Z being consecutive in Key: "c" gives the index of A plus 2, which is
            // C. The digits below need the same.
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
    // Static tables, because the returned view points into them and must stay valid after the
    // call.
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
// Key::Unknown passes this check but reads false, since FeedKey ignores it and its slot is not
// set.
bool Input::GetKeyDown(Key key) { return key < Key::Count && keyDown_[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && keyUp_[KeyIndex(key)]; }
bool Input::GetKey(Key key) { return key < Key::Count && keyHeld_[KeyIndex(key)] && !keyTyped_[KeyIndex(key)]; }

void Input::StartTextInput() { textActive_ = true; }

void Input::StopTextInput() {
    // keyTyped_ is left alone, so a key pressed while typing and still down stays hidden until its
    // release.
    textActive_ = false;
    textEvents_.clear();
}

// Must run before the new frame's events are fed, or it would wipe them. What is held, and which
// held keys were typed, carries over to the next frame.
void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    textEvents_.clear();
    wheel_ = {};
}

void Input::FeedPointerMove(Vec2 screen) { pointer_ = screen; }

void Input::FeedPointerButton(int button, bool down, Vec2 screen) {
    pointer_ = screen;
    if (!ValidButton(button)) return;
    // Only real transitions count, so a repeated event cannot fake a second press.
    if (down && !held_[button]) down_[button] = true;
    // A press and release within one frame set both edges and leave held_ false, so a quick tap is
    // still seen.
    if (!down && held_[button]) up_[button] = true;
    // Updated last, since both edge tests compare with the earlier state.
    held_[button] = down;
}

// Adds up, so several wheel events in one frame all count; BeginFrame sets the sum back to zero.
void Input::FeedWheel(Vec2 notches) { wheel_ += notches; }

void Input::FeedKey(Key key, bool down) {
    if (key == Key::Unknown || key >= Key::Count) return;
    const int k = KeyIndex(key);
    if (down && textActive_) {
        TextEvent::Kind kind{};
        // Key repeats are not filtered here, so holding Backspace adds an event for each repeat.
        if (EditingKind(key, kind)) textEvents_.push_back({kind, {}});
        // Typed keys make no edges, not even when typing stops before they are released.
        keyTyped_[k] = true;
    }
    if (down && !keyHeld_[k] && !keyTyped_[k]) keyDown_[k] = true;
    if (!down && keyHeld_[k] && !keyTyped_[k]) keyUp_[k] = true;
    // Cleared after the release test above, which still needs the mark to suppress the up edge.
    // The next press then makes edges again if typing is off.
    if (!down) keyTyped_[k] = false;
    keyHeld_[k] = down;
}

void Input::FeedText(std::string_view utf8) {
    if (!textActive_) return;
    std::string text = PrintableText(utf8);
    if (text.empty()) return;
    // Joins text to the event before it if that is text too, while an editing key keeps the pieces
    // apart: "a", "b", Backspace, "c" becomes "ab", Backspace, "c".
    if (!textEvents_.empty() && textEvents_.back().kind == TextEvent::Kind::Text) textEvents_.back().text += text;
    else textEvents_.push_back({TextEvent::Kind::Text, std::move(text)});
}

void Input::Reset() {
    BeginFrame();
    // Held state is cleared without up edges, and a release that arrives later makes none either,
    // because held_ is already false. The pointer keeps its last position.
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    std::fill(std::begin(keyTyped_), std::end(keyTyped_), false);
    touchActive_ = false;
}

}  // namespace ulvo
