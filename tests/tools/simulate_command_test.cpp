// ulvo-tool simulate, run as the built program: its table against the game's own run of the same
// inputs, strategies that play differently, the plot, and its refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario/scripted_run.h"
#include "tools/png_size.h"
#include "tools/tool_run.h"

namespace ulvo {
namespace {

class SimulateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("ulvo-simulate-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ToolRun Simulate(const std::string& args) const {
        return ToolRun::Shell(
            std::string(ULVO_BIN_DIR) + "/ulvo-tool --assets " + ULVO_TEST_ASSETS + " simulate " + args,
            dir / "errors.txt");
    }
    // The array holds one entry per strategy played, the --strategy one first and the --compare
    // one after it. The exit code is checked here so that a failed run shows the tool's error
    // text.
    nlohmann::json Runs(const ToolRun& run) const {
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return nlohmann::json::parse(run.output, nullptr, false)["runs"];
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
};

// The table is what the game itself shows: the same taps and purchases, played back by a script
// in `ulvo --headless`, leave the same stage, gold, damage and points at every minute.
TEST_F(SimulateCommandTest, TableMatchesTheGamePlayingTheSameMovesFromAScript) {
    // Runs the simulation once and has it write its moves as a script, which the game then plays.
    // The fixed seed keeps the run repeatable.
    const ToolRun run =
        Simulate("--minutes 2 --strategy greedy --seed 1 --json --replay-script " + (dir / "replay.txt").string());
    const nlohmann::json sim = Runs(run).at(0);
    ASSERT_EQ(sim["rows"].size(), 2u);
    // With no purchases the comparison would cover tapping alone, so an empty list of moves ends
    // the test.
    ASSERT_FALSE(sim["moves"].empty()) << "the player bought nothing";
    // Rows are taken at the end of each minute, so the dumps are placed at seconds 60 and 120 to
    // catch the game at the same moments.
    const std::string script = Read("replay.txt") + "at 60 dump minute1.json\nat 120 dump minute2.json\n";
    // One second more than the last dump needs, so that the command at 120 still falls within the
    // run.
    const testing::ScriptedRun game = testing::RunScript("simulate-replay", script, "--debug --seconds 121");
    ASSERT_EQ(game.exitCode, 0) << game.output;
    for (int minute = 1; minute <= 2; ++minute) {
        // Minutes count from 1 and rows from 0, so minute 2 is rows[1].
        const nlohmann::json& row = sim["rows"][minute - 1];
        const nlohmann::json& dump = game.dumps.at("minute" + std::to_string(minute) + ".json");
        EXPECT_EQ(row["stage"], dump["level"]) << "minute " << minute;
        EXPECT_EQ(row["gold"], dump["money"]) << "minute " << minute;
        EXPECT_EQ(row["tapDamage"], dump["hero"]["damage"]) << "minute " << minute;
        EXPECT_EQ(row["prestigePoints"], dump["prestigePoints"]) << "minute " << minute;
    }
    // Two runs that both stood still would agree as well; this proves that the player got past the
    // first stage.
    EXPECT_GT(sim["rows"][1]["stage"].get<int>(), 1);
}

TEST_F(SimulateCommandTest, StrategiesPlayDifferentlyAndComparePlotsThemTogether) {
    const std::string plot = (dir / "compare.png").string();
    const nlohmann::json runs =
        Runs(Simulate("--minutes 3 --strategy slash-only --compare heroes-first --json --plot " + plot));
    ASSERT_EQ(runs.size(), 2u);
    const nlohmann::json &slash = runs[0], &heroes = runs[1];
    EXPECT_EQ(slash["strategy"], "slash-only");
    EXPECT_EQ(heroes["strategy"], "heroes-first");
    bool heroBought = false;
    for (const auto& m : slash["moves"]) EXPECT_EQ(m["move"], "slash");
    // rfind with start 0 can match only at the beginning, so this asks whether the move starts
    // with "hero ". One such purchase is enough, since heroes-first may buy other things too.
    for (const auto& m : heroes["moves"]) heroBought |= m["move"].get<std::string>().rfind("hero ", 0) == 0;
    EXPECT_TRUE(heroBought) << heroes["moves"].dump();
    // Gold that went to heroes did not go to the slash: the taps stay weaker.
    const auto tap = [](const nlohmann::json& run) {
        // Damage is printed as text because it may outgrow the integer types. A double loses low
        // digits but is exact enough to tell which is larger.
        return std::stod(run["rows"].back()["tapDamage"].get<std::string>());
    };
    EXPECT_GT(tap(slash), tap(heroes));
    EXPECT_EQ(PngSize(plot), (std::pair<uint32_t, uint32_t>{800, 600}));
}

TEST_F(SimulateCommandTest, TableAndCsvShowOneRowPerMinute) {
    ToolRun run = Simulate("--minutes 1 --strategy slash-only --taps-per-second 8");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.rfind("minute  stage", 0), 0u) << run.output;
    // The minute is aligned right under its heading: five spaces and the digit fill the six places
    // of the word "minute".
    EXPECT_NE(run.output.find("\n     1 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game minutes in"), std::string::npos) << run.output;
    // The inner quotes make the shell pass the name and its stage as one argument.
    run = Simulate("--minutes 1 --strategy \"prestige-at 40\" --csv");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "strategy,minute,stage,gold,tap_damage,hero_dps,prestige_points,bought_most");
    // The first line end must be the one right before this row, so the two positions agree only if
    // the row follows the heading directly.
    EXPECT_EQ(run.output.find("\nprestige-at 40,1,"), run.output.find('\n')) << run.output;
}

TEST_F(SimulateCommandTest, RefusesBadOptionsBeforePlaying) {
    // The rows mix unknown names, values just outside a limit, such as 31 taps where 30 is the
    // most, and options that exclude each other. In the second row prestige-at and 3 reach the
    // tool as two arguments, since nothing quotes them.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--strategy lazy", "no strategy \"lazy\""},
        {"--strategy prestige-at 3", "prestige-at needs a stage from 25"},
        {"--compare prestige-at", "no strategy \"prestige-at\""},
        {"--minutes 0", "--minutes must be above 0"},
        {"--taps-per-second 31", "--taps-per-second must be from 0 to 30"},
        {"--csv --json", "give --csv or --json, not both"},
        {"--compare greedy --replay-script x.txt", "--replay-script takes one run"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Simulate(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.args << "\n" << run.errors;
        // Empty output shows that the refusal came before any table was printed.
        EXPECT_EQ(run.output, "") << c.args;
    }
}

}  // namespace
}  // namespace ulvo
