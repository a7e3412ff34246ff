// The game played by scripts through the headless backend, as a player's taps would play it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Taps the battlefield (over the monster; reference units, y up) every step seconds.
std::string Taps(double first, double last, double step, int x = 668, int y = 1280) {
    std::string lines;
    // Repeated additions of 0.1 drift a little, and the 1e-9 keeps the last tap in when the sum
    // ends just above it. Taps(8, 128, 0.1) gives 1201 lines, from 8.00 to 128.00.
    for (double t = first; t <= last + 1e-9; t += step) lines += fmt::format("at {:.2f} tap {} {}\n", t, x, y);
    return lines;
}

TEST(ScriptedBattleTest, TwoMinutesOfTappingReachStageThreeWithGoldCredited) {
    const std::string script = Taps(8, 128, 0.1) + "at 129 dump end.json\nat 129.1 quit\n";
    testing::ScriptedRun run = testing::RunScript("two-minutes", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dumps.contains("end.json")) << run.output;
    const nlohmann::json& end = run.dumps["end.json"];
    // A lower bound, so the test still passes if the same taps carry the player further.
    EXPECT_GE(end["level"].get<int>(), 3) << end.dump(1);
    EXPECT_NE(end["money"].get<std::string>(), "0") << "gold was credited";
}

// The tap gives a point and not a button's path, so the game itself has to decide whether the
// button or the battlefield receives it.
TEST(ScriptedBattleTest, ATapOnAButtonNeverReachesTheBattlefield) {
    // Beat six monsters, let the boss's timer run out, then press the boss button that appears.
    const std::string script = Taps(8, 20.5, 0.1) +
                               "at 80 dump before.json\n"
                               "at 80.5 tap 966 1468\n"
                               "at 80.55 dump pressed.json\n"
                               "at 82 dump after.json\n"
                               "at 82.1 quit\n";
    testing::ScriptedRun run = testing::RunScript("button", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& before = run.dumps["before.json"];
    // The session must be waiting before the press, or there would be no boss button at that point
    // to tap.
    ASSERT_EQ(before["bossSession"], "WAIT") << before.dump(1);
    const nlohmann::json& pressed = run.dumps["pressed.json"];
    // This dump is taken 0.05 s after the press, while a damage number from a stray hit would
    // still be on screen.
    for (const auto& [path, text] : pressed["texts"].items())
        EXPECT_EQ(path.find("TextDamage"), std::string::npos) << "a damage number appeared: " << path;
    EXPECT_EQ(pressed["enemiesKilled"], before["enemiesKilled"]);
    // Without this check, a tap that landed on nothing at all would pass the ones above.
    EXPECT_EQ(run.dumps["after.json"]["bossSession"], "ON_FIGHT") << "the button itself worked";
}

TEST(ScriptedBattleTest, ARefusedPressAndAnEscapedBossSaySoOverTheBattle) {
    // No gold for a critical level at first; then stage 10's boss is left to run out of time.
    std::string script =
        "at 8.5 click Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/UlvoPage/Viewport/Content/CriticalRow/Price\n"
        "at 8.7 dump refused.json\n"
        "at 9 debug level 10\n";
    // Six kills, two seconds apart, at 12.5, 14.5 and so on to 22.5; they clear the stage's
    // monsters so that the boss comes. No hits follow, which leaves its timer to run out.
    for (int i = 0; i < 6; ++i) script += fmt::format("at {}.5 debug kill\n", 12 + 2 * i);
    script += "at 40 dump fight.json\nat 55 dump escaped.json\nat 55.1 quit\n";
    const testing::ScriptedRun run = testing::RunScript("notices", script, "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testing::VisibleTextStartingWith(run.dumps.at("refused.json"), "Not enough"), "Not enough gold");
    // At 40 the fight is still on and an empty result means no notice is shown; by 55 the time is
    // up. Together the two dumps tie the notice to the boss's escape.
    EXPECT_EQ(run.dumps.at("fight.json")["bossSession"], "ON_FIGHT");
    EXPECT_EQ(testing::VisibleTextStartingWith(run.dumps.at("fight.json"), "Time's up"), "");
    const nlohmann::json& escaped = run.dumps.at("escaped.json");
    EXPECT_EQ(escaped["bossSession"], "WAIT");
    EXPECT_EQ(testing::VisibleTextStartingWith(escaped, "Time's up"),
              "Time's up! The boss escaped - tap BOSS to retry");
}

// The same course as with taps: 12.5 seconds of keys at ten a second, a pause until the boss's
// time is over, then the b key in place of a tap on its button.
TEST(ScriptedBattleTest, SpaceAndEnterTapTheBattlefieldAndBPressesTheBossButton) {
    std::string keys;
    for (double t = 8; t <= 20.5; t += 0.1) keys += fmt::format("at {:.2f} key {}\n", t, t < 14 ? "space" : "enter");
    const std::string script = keys +
                               "at 80 dump waiting.json\n"
                               "at 80.5 key b\n"
                               "at 82 dump fighting.json\n"
                               "at 82.1 quit\n";
    testing::ScriptedRun run = testing::RunScript("keys", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Waiting for the boss button is reached only once the monsters before the boss are beaten, so
    // it shows that the keys did hit.
    EXPECT_EQ(run.dumps["waiting.json"]["bossSession"], "WAIT") << "the keys beat six monsters";
    EXPECT_EQ(run.dumps["fighting.json"]["bossSession"], "ON_FIGHT");
}

TEST(ScriptedBattleTest, AScriptLineThatDoesNotParseStopsTheRunWithItsLineNumber) {
    // The first line is valid and the second has a word where the time belongs, so the message has
    // to name 2, counting from one. The script needs no quit, as the run ends with exit code 2.
    testing::ScriptedRun run = testing::RunScript("bad-line", "at 1 tap 10 20\nat two tap 1 1\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("2"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ulvo
