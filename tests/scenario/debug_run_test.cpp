// Runs with and without --debug: debug commands, debug lines, the developer panel and the console.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Both paths end in a slash, so a control's name can be appended directly.
const std::string MENU = "Game/MasterCanvas/GameMenu_20DecNEW/Menu/";
const std::string DEVELOPER = MENU + "Pages/SettingPage/Viewport/Content/Developer/";

TEST(DebugRunTest, CommandsSetBalancesAndStageAndBeatTheMonster) {
    // The commands wait until 8.5 s because debug commands are refused while the game is still
    // starting, as the 0.5 s case in the next test shows. The prestige points, twenty nines,
    // exceed the largest unsigned 64-bit number (18446744073709551615), so a balance squeezed into
    // a machine integer would not come back digit for digit.
    const std::string script =
        "at 8.5 debug gold 12345\n"
        "at 8.5 debug diamonds 77\n"
        "at 8.5 debug prestige-points 99999999999999999999\n"
        "at 8.5 debug level 40\n"
        "at 9.5 dump before.json\n"
        "at 10 debug kill\n"
        "at 10 dump killed.json\n"
        "at 10.1 quit\n";
    testing::ScriptedRun run = testing::RunScript("debug-commands", script, "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& before = run.dumps["before.json"];
    EXPECT_EQ(before["money"], "12345");
    EXPECT_EQ(before["diamond"], "77");
    EXPECT_EQ(before["prestigePoints"], "99999999999999999999");
    EXPECT_EQ(before["level"], 40);
    EXPECT_EQ(before["enemiesKilled"], 0);
    // The currency bar shows the short form, as for gold.
    EXPECT_EQ(before["texts"][MENU + "Header/Prestige/Amount"], "99.999AF") << before["texts"].dump(1);
    // This dump has the same time as the kill and follows it in the script, so it catches the
    // fight while the beaten monster's place is still empty.
    const nlohmann::json& killed = run.dumps["killed.json"];
    EXPECT_EQ(killed["enemiesKilled"], 1);
    EXPECT_EQ(killed["enemy"], nullptr) << "the beaten monster left the fight";
}

TEST(DebugRunTest, BadCommandsStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* flags;
        const char* mentions;
    };
    const Case cases[] = {
        {"at 1 quit\nat 8.5 debug gold 5\n", "", "line 2: debug lines need a run with --debug"},
        {"at 8.5 debug gold lots\n", "--debug", "line 1: gold needs one whole number"},
        {"at 8.5 debug level 0\n", "--debug", "line 1: level needs one whole number from 1"},
        {"at 8.5 debug diamonds 2147483648\n", "--debug", "line 1: diamonds needs"},
        {"at 0.5 debug gold 5\n", "--debug", "line 1: the game has not finished starting"},
    };
    for (const Case& c : cases) {
        // The added quit ends the run if a bad command is accepted by mistake; the test then fails
        // on the exit code instead of playing on. It is appended last so that the line numbers in
        // the expected messages stay as written.
        testing::ScriptedRun run = testing::RunScript("debug-bad", std::string(c.script) + "at 10.5 quit\n", c.flags);
        EXPECT_EQ(run.exitCode, 2) << c.script << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST(DebugRunTest, NormalPlayHasNoDebugLinesAndNoDeveloperPanel) {
    // The settings page is opened before the dump, since the panel would be on that page; without
    // the click, a missing label would prove nothing.
    const std::string script = "at 8.5 click " + MENU + "TabBar/TabSettings\nat 9.5 dump settings.json\nat 9.6 quit\n";
    testing::ScriptedRun run = testing::RunScript("no-debug", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[L >> DEBUG]"), std::string::npos) << run.output;
    EXPECT_FALSE(run.dumps["settings.json"]["texts"].contains(DEVELOPER + "FreeCrit/Label"));
}

TEST(DebugRunTest, TheDeveloperPanelsFreeLevelsRefreshTheMainHeroPage) {
    // The buttons are pressed on the settings page, and only then is the hero page opened and
    // dumped, so its rows must show levels that changed while another page was in front.
    const std::string script = "at 8.5 click " + MENU + "TabBar/TabSettings\n" + "at 9 click " + DEVELOPER +
                               "FreeCrit\n" + "at 9.5 click " + DEVELOPER + "FreeLuck\n" + "at 10 click " + MENU +
                               "TabBar/TabUlvo\n" + "at 10.5 dump ulvo.json\nat 10.6 quit\n";
    testing::ScriptedRun run = testing::RunScript("debug-panel", script, "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[L >> DEBUG]"), std::string::npos);
    const nlohmann::json& texts = run.dumps["ulvo.json"]["texts"];
    const std::string rows = MENU + "Pages/UlvoPage/Viewport/Content/";
    // Critical is pinned to an exact text, while luck only has to differ from +6.00%, so a change
    // to the luck step alone need not break this test.
    EXPECT_EQ(texts[rows + "CriticalRow/Desc"], "+102.75%") << texts.dump(1);
    EXPECT_NE(texts[rows + "LuckRow/Desc"], "+6.00%") << texts.dump(1);
}

// Typing into the console: the keys that would tap the monster (space, Enter) and the skill keys
// go to the prompt, not to the game.
TEST(DebugRunTest, TheConsoleRunsTypedCommandsAndKeepsTheKeysFromTheGame) {
    const std::string console = "DebugConsole/Panel/";
    std::string script = "at 9 key backquote\n";
    double at = 9.1;
    // The time is raised before each line is written, so the eleven keys run from 9.15 s (g) to
    // 9.65 s (enter), ahead of the next line at 9.8 s. They spell "gold 5001", and the backspace
    // makes it "gold 500", so the balance checked below also proves that backspace edits the
    // prompt.
    for (const char* key : {"g", "o", "l", "d", "space", "5", "0", "0", "1", "backspace", "enter"})
        script += fmt::format("at {:.2f} key {}\n", at += 0.05, key);
    // A refused command is entered first, then "kil" is typed and left without Enter, so one dump
    // can show both the last result and an unfinished line.
    script +=
        "at 9.8 text gold x\n"
        "at 9.85 key enter\n"
        "at 9.9 text kil\n"
        "at 9.95 dump open.json\n"
        "at 10 key escape\n"
        "at 10.1 dump closed.json\n"
        "at 10.2 quit\n";
    testing::ScriptedRun run = testing::RunScript("console", script, "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& open = run.dumps["open.json"];
    EXPECT_EQ(open["money"], "500");
    EXPECT_EQ(open["texts"][console + "Line"], "> kil_");
    // The refusal of "gold x" is still shown after new typing, and the money stays at the 500 set
    // before it.
    EXPECT_EQ(open["texts"][console + "Result"],
              "gold needs one whole number, 0 or more (usage: gold N: sets the gold to N)");
    const nlohmann::json& closed = run.dumps["closed.json"];
    EXPECT_FALSE(closed["texts"].contains(console + "Line")) << "Escape closed the console";
    // The space and both Enters were pressed by now; had any reached the game, the health would be
    // below 10, as the run without --debug shows with a single Enter.
    EXPECT_EQ(closed["enemy"]["health"], "10") << "no typed key tapped the monster";
    EXPECT_EQ(closed["enemiesKilled"], 0);

    // Without --debug the backquote opens nothing, and the keys play the game as usual.
    run = testing::RunScript("no-console",
                             "at 9 key backquote\nat 9.2 text gold 500\nat 9.3 key enter\n"
                             "at 9.5 dump plain.json\nat 9.6 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& plain = run.dumps["plain.json"];
    EXPECT_EQ(plain["money"], "0");
    EXPECT_FALSE(plain["texts"].contains(console + "Line"));
    EXPECT_EQ(plain["enemy"]["health"], "9") << "Enter taps the monster";
}

}  // namespace
}  // namespace ulvo
