// Key names and the per-frame edges of pointer and key input.
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Feeds pointer, key and text events into Input by hand and reads back what is held, what changed
// in this frame and what was typed. BeginFrame ends the life of the edges but leaves held keys
// down, while StartTextInput and StopTextInput bound the time in which new key presses become text
// events instead of shortcuts. All of it is static state shared by the tests, so the ones that
// hold keys down clear it with Reset. Key names are checked separately, in both directions.
TEST(InputTest, KeyNamesReadAsScriptsWriteThem) {
    struct Case {
        const char* name;
        Key key;
    };
    // Names match in any letter case, and Enter has two of them.
    const Case cases[] = {{"space", Key::Space},        {"Enter", Key::Enter}, {"return", Key::Enter},
                          {"ESC", Key::Escape},         {"b", Key::B},         {"Z", Key::Z},
                          {"1", Key::Digit1},           {"5", Key::Digit5},    {"left", Key::Left},
                          {"backquote", Key::Backquote}};
    for (const Case& c : cases) {
        Key k = Key::Unknown;
        EXPECT_TRUE(ParseKeyName(c.name, k)) << c.name;
        EXPECT_EQ(k, c.key) << c.name;
        // The name KeyName gives must parse back to the same key, even where the key was first
        // found by its other name.
        Key back = Key::Unknown;
        EXPECT_TRUE(ParseKeyName(KeyName(k), back));
        EXPECT_EQ(back, k);
    }
    Key k = Key::Unknown;
    // "spacebar" and "11" begin with valid names, so they show that the whole word has to match.
    for (const char* bad : {"", "spacebar", "11", "?"}) EXPECT_FALSE(ParseKeyName(bad, k)) << bad;
}

TEST(InputTest, EdgesLastOneFrameAndRepeatsDoNotPressAgain) {
    Input::Reset();
    Input::BeginFrame();
    Input::FeedPointerButton(0, true, {10, 20});
    Input::FeedKey(Key::Space, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_EQ(Input::mousePosition(), (Vec3{10, 20, 0}));
    Input::BeginFrame();
    // A second press without a release between is a repeat: the button stays held but gets no new
    // edge. Space is not fed at all in this frame and must stay held too.
    Input::FeedPointerButton(0, true, {10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    // A release shows in the same frame it is fed, both as an edge and in the held state.
    Input::FeedPointerButton(0, false, {11, 21});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    // Reset drops held keys without any release event.
    Input::Reset();
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

using Kind = TextEvent::Kind;

TEST(InputTest, TypingArrivesInOrderAndNeverReachesShortcuts) {
    Input::Reset();
    Input::BeginFrame();
    Input::FeedKey(Key::Space, true);  // held from before typing: still a shortcut key
    Input::StartTextInput();
    // Typing a digit produces both a key and a text; only the text may leave an event, or the
    // character would count twice.
    Input::FeedKey(Key::Digit1, true);
    Input::FeedText("1");
    Input::FeedText("a");
    Input::FeedKey(Key::Backspace, true);
    Input::FeedKey(Key::Backspace, true);  // a key repeat deletes again
    Input::FeedKey(Key::Enter, true);
    Input::FeedKey(Key::Escape, true);
    // Neighbouring texts join into one event, "1" and "a" into "1a". The Backspace after them ends
    // that run, so the order of typing and deleting is kept.
    const std::vector<TextEvent> typed{
        {Kind::Text, "1a"}, {Kind::Backspace, {}}, {Kind::Backspace, {}}, {Kind::Return, {}}, {Kind::Escape, {}}};
    EXPECT_EQ(Input::textEvents(), typed);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    for (Key k : {Key::Digit1, Key::Backspace, Key::Enter, Key::Escape}) {
        EXPECT_FALSE(Input::GetKeyDown(k)) << KeyName(k);
        EXPECT_FALSE(Input::GetKey(k)) << KeyName(k);
    }
    // Typing stops (the field closed on Return) while the keys are still down: their edges stay
    // hidden through the release, and the unread events are gone.
    Input::StopTextInput();
    EXPECT_TRUE(Input::textEvents().empty());
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::BeginFrame();
    Input::FeedKey(Key::Escape, false);
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    // Text fed while typing is off is dropped, not saved for the next field.
    Input::FeedText("x");
    EXPECT_TRUE(Input::textEvents().empty());
    // Once released, the key is a shortcut again.
    Input::FeedKey(Key::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::Reset();
}

TEST(InputTest, TypedTextKeepsOnlyPrintableWellFormedUtf8) {
    struct Case {
        const char* fed;
        const char* kept;
    };
    // A bad sequence costs only its own bytes, and the characters around it stay. The rejected
    // ones have the right shape but a wrong value: C0 AF decodes to 2F, which fits one byte, ED A0
    // 80 to D800, and F4 90 80 80 to 110000.
    const Case cases[] = {
        {"gold 500", "gold 500"},
        {"h\xC3\xA9ro \xE2\x82\xAC \xF0\x9F\x90\x89", "h\xC3\xA9ro \xE2\x82\xAC \xF0\x9F\x90\x89"},  // é € 🐉
        {"a\nb\tc\x7F\x1B", "abc"},  // control characters
        {"\xC2\x85x", "x"},          // a C1 control
        {"\xC0\xAFx", "x"},          // an overlong '/'
        {"\xED\xA0\x80x", "x"},      // a surrogate
        {"\xF4\x90\x80\x80x", "x"},  // past U+10FFFF
        {"\xE2\x82x\xE2", "x"},      // cut sequences
        {"\xFFok", "ok"},
    };
    for (const Case& c : cases) {
        // A new frame and a new typing session for each row keep the events of the row before from
        // being found at the front.
        Input::BeginFrame();
        Input::StartTextInput();
        Input::FeedText(c.fed);
        // front() on an empty list is undefined, so a text filtered away completely is read as "".
        const std::string kept = Input::textEvents().empty() ? "" : Input::textEvents().front().text;
        EXPECT_EQ(kept, c.kept) << c.fed;
        Input::StopTextInput();
    }
}

}  // namespace
}  // namespace ulvo
