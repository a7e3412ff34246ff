// Lines given while the game runs (the page's ulvoScript) count from their arrival and merge with
// those still waiting, by time; the played ones are not played again.
#include "platform/headless/script_player.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// The frames in which a key goes down, playing from frame 0 at one frame a second.
std::vector<std::pair<long long, Key>> KeysPressed(ScriptPlayer& player, long long frames) {
    std::vector<std::pair<long long, Key>> pressed;
    for (long long frame = 0; frame < frames; ++frame) {
        Input::BeginFrame();
        const bool released = player.ReleaseHeld();
        std::vector<const ScriptLine*> after;
        int exitCode = 0;
        EXPECT_TRUE(player.TakeInputLines(static_cast<double>(frame), frame, released, after, exitCode));
        for (Key key : {Key::A, Key::B, Key::C})
            if (Input::GetKeyDown(key)) pressed.emplace_back(frame, key);
    }
    return pressed;
}

TEST(ScriptPlayerTest, AppendedLinesCountFromTheirArrivalAndMergeByTime) {
    Input::Reset();
    ScriptPlayer player;
    player.Load(ScenarioScript::Parse("at 1 key a\nat 5 key c\n"));
    EXPECT_EQ(KeysPressed(player, 2), (std::vector<std::pair<long long, Key>>{{1, Key::A}}));
    // Arriving at second 2: "at 1" means second 3, before the waiting line of second 5.
    player.Append(ScenarioScript::Parse("at 1 key b\nat 4 key b\n"), 2);
    EXPECT_FALSE(player.Finished());
    const auto later = KeysPressed(player, 7);
    EXPECT_EQ(later, (std::vector<std::pair<long long, Key>>{{3, Key::B}, {5, Key::C}, {6, Key::B}}));
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace ulvo
