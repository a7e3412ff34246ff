// Parsing of scenario scripts: the lines DESIGN.md shows, and lines that must stop a run.
#include "platform/headless/scenario_script.h"

#include "platform/core/debug_commands.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Feeds script text to ScenarioScript and checks both outcomes: a good script gives its actions
// sorted by time, a bad one gives a message, the number of the offending line and no actions at
// all. Debug lines also depend on the second argument of Parse and on the DebugCommands registry,
// which outlives a test, so the test that registers a command removes it again. Load reports a
// file it cannot read through the same error field.
TEST(ScenarioScriptTest, ReadsEveryActionWithCommentsAndBlankLines) {
    const ScenarioScript s = ScenarioScript::Parse(
        "# a scenario\n"
        "at 1.5 tap 540 1200        # a press\n"
        "\n"
        "at 2.0 click EngineDemo/Canvas/Main Button\n"
        "at 3 key space\r\n"
        "at 9.0 screenshot out/shot#1.png\n"
        "at 9.0 dump state.json\n"
        "at 0.5 key B\n"
        "at 9.5 text gold 500  \n"
        "at 60 quit");
    ASSERT_TRUE(s.ok()) << s.error;
    // Ten source lines less one comment and one blank line; the indexes below rely on this count.
    ASSERT_EQ(s.lines.size(), 8u);
    // Ordered by time; equal times keep their order.
    EXPECT_EQ(s.lines[0].action, ScriptAction::Key);
    EXPECT_EQ(s.lines[0].key, Key::B);
    // The number is the place in the text, counted from 1 with blank and comment lines included,
    // not the place after sorting.
    EXPECT_EQ(s.lines[0].lineNumber, 8);
    EXPECT_EQ(s.lines[1].action, ScriptAction::Tap);
    EXPECT_FLOAT_EQ(s.lines[1].x, 540);
    EXPECT_FLOAT_EQ(s.lines[1].y, 1200);
    // A node name may hold blanks, so the path runs to the end of the line.
    EXPECT_EQ(s.lines[2].argument, "EngineDemo/Canvas/Main Button");
    // This line ended in a carriage return and newline; the return must not become part of the key
    // name.
    EXPECT_EQ(s.lines[3].key, Key::Space);
    EXPECT_EQ(s.lines[4].action, ScriptAction::Screenshot);
    // A # inside a word belongs to the name; the one after blanks on the tap line began a comment.
    EXPECT_EQ(s.lines[4].argument, "out/shot#1.png");
    EXPECT_EQ(s.lines[5].action, ScriptAction::Dump);
    EXPECT_EQ(s.lines[6].action, ScriptAction::Text);
    // Blanks at the end are dropped, the one between the words stays.
    EXPECT_EQ(s.lines[6].argument, "gold 500");
    EXPECT_EQ(s.lines[7].action, ScriptAction::Quit);
    EXPECT_DOUBLE_EQ(s.lines[7].time, 60);
}

TEST(ScenarioScriptTest, ABadLineStopsWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    // The click row expects 3 because its two empty lines count. The nan row matters because nan
    // compares false with everything, so a plain "less than zero" test would let it through and
    // sorting by it would have no meaning. The last row leaves out the second argument of Parse,
    // so debug lines are refused whatever command they name.
    const Case cases[] = {
        {"at 1 tap 10 20\nat 2 tap 10\n", 2, "tap needs two numbers"},
        {"tap 10 20", 1, "expected 'at"},
        {"at soon quit", 1, "time"},
        {"at -1 quit", 1, "time"},
        {"at 1 jump", 1, "unknown action 'jump'"},
        {"at 1 key hyper", 1, "unknown key 'hyper'"},
        {"\n\nat 1 click", 3, "node path"},
        {"at 1 dump", 1, "file name"},
        {"at 1 text", 1, "text to type"},
        {"at 1 quit now", 1, "after quit"},
        {"at 1 tap 1 2 3", 1, "after tap"},
        {"at 1", 1, "action"},
        {"at nan quit", 1, "time"},
        {"at 1 quit\nat 2 debug gold 5", 2, "--debug"},
    };
    for (const Case& c : cases) {
        const ScenarioScript s = ScenarioScript::Parse(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.errorLine, c.line) << c.text;
        EXPECT_NE(s.error.find("line " + std::to_string(c.line)), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(c.mentions), std::string::npos) << s.error;
        // Holds even for the rows whose first line was good: a caller never gets half a script.
        EXPECT_TRUE(s.lines.empty());
    }
}

TEST(ScenarioScriptTest, DebugLinesNeedADebugRunAndARegisteredCommand) {
    DebugCommands::Register("test-echo", "test-echo ARGS: does nothing", [](const DebugCommands::Args&) { return ""; });
    const ScenarioScript good = ScenarioScript::Parse("at 2 debug test-echo a  b\n", true);
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.lines[0].action, ScriptAction::Debug);
    // The argument is the raw rest of the line, with both blanks between a and b.
    EXPECT_EQ(good.lines[0].argument, "test-echo a  b");
    // An unknown command is caught while parsing, before the quit at second 1 could hide it.
    const ScenarioScript unknown = ScenarioScript::Parse("at 1 quit\nat 2 debug no-such-command 1\n", true);
    EXPECT_EQ(unknown.errorLine, 2);
    EXPECT_NE(unknown.error.find("unknown debug command 'no-such-command'"), std::string::npos) << unknown.error;
    EXPECT_EQ(ScenarioScript::Parse("at 2 debug\n", true).errorLine, 1);
    DebugCommands::Unregister("test-echo");
}

TEST(ScenarioScriptTest, AMissingFileIsAnError) {
    const ScenarioScript s = ScenarioScript::Load("/nonexistent/script.txt");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace ulvo
