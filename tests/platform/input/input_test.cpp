// Key names and the per-frame edges of pointer and key input.
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

TEST(InputTest, KeyNamesReadAsScriptsWriteThem) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {{"space", Key::Space}, {"Enter", Key::Enter}, {"return", Key::Enter},
                          {"ESC", Key::Escape},  {"b", Key::B},         {"Z", Key::Z},
                          {"1", Key::Digit1},    {"5", Key::Digit5},    {"left", Key::Left}};
    for (const Case& c : cases) {
        Key k = Key::Unknown;
        EXPECT_TRUE(ParseKeyName(c.name, k)) << c.name;
        EXPECT_EQ(k, c.key) << c.name;
        Key back = Key::Unknown;
        EXPECT_TRUE(ParseKeyName(KeyName(k), back));
        EXPECT_EQ(back, k);
    }
    Key k = Key::Unknown;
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
    Input::FeedPointerButton(0, true, {10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::FeedPointerButton(0, false, {11, 21});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
    Input::Reset();
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

}  // namespace
}  // namespace ulvo
