// The game's scenes drawn every frame both incrementally and whole (--redraw check): the pictures
// must be the same in every frame, over the backdrop layer too; --frame-stats reports the run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

#include "scripted_run.h"

namespace ulvo {
namespace {

const std::string MENU = "Game/MasterCanvas/GameMenu_20DecNEW/";

TEST(DrawingCheckTest, EveryFrameOfBattlePagesCapsuleAndPrestigeIsTheWholeFramesPicture) {
    std::string script =
        "at 8 tap 540 1260\n"
        "at 8.3 tap 540 1260\n"
        "at 8.6 tap 540 1260\n"
        "at 8.7 debug gold 100000\n";
    double t = 9;
    for (const char* tab : {"TabHeroes", "TabArtifacts", "TabShop", "TabSettings", "TabUlvo"}) {
        script += "at " + std::to_string(t) + " click " + MENU + "Menu/TabBar/" + tab + "\n";
        t += 0.6;
    }
    script += "at 11.6 debug move slash\nat 11.8 debug gacha-draw\n";
    for (t = 12.9; t < 13.8; t += 0.2)
        script += "at " + std::to_string(t) + " click " + MENU + "MainModalWindow/GachaAnimation\n";
    script +=
        "at 17 click Game/MasterCanvas/Gacha_Result\n"
        "at 17.5 debug level 30\n"
        "at 18.5 key p\n"
        "at 20 quit\n";
    testing::ScriptedRun run =
        testing::RunScript("drawing-check", script, "--debug --redraw check --frame-stats stats.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch counts;
    const std::regex report(R"(drawing check: (\d+) frames \((\d+) over the backdrop layer\))");
    ASSERT_TRUE(std::regex_search(run.output, counts, report)) << run.output;
    EXPECT_EQ(std::stoi(counts[1]), 1201);  // frames 0 to 1200, the last at 20 s
    EXPECT_GT(std::stoi(counts[2]), 0);     // the capsule's flashes went over the layer
    const nlohmann::json& stats = run.dumps["stats.json"];
    EXPECT_EQ(stats["frames"], 1201);
    for (const char* part : {"frame", "logic", "drawing"}) {
        EXPECT_EQ(stats[part]["count"], 1201) << part;
        EXPECT_GT(stats[part]["maxMs"].get<double>(), 0) << part;
        EXPECT_LE(stats[part]["p50Ms"].get<double>(), stats[part]["p99Ms"].get<double>()) << part;
    }
}

TEST(DrawingCheckTest, FrameStatisticsNeedAFileAndStartAgainOnCommand) {
    testing::ScriptedRun run = testing::RunScript("frame-stats-restart", "at 9 debug frame-stats restart\nat 10 quit\n",
                                                  "--debug --frame-stats stats.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dumps["stats.json"]["frames"], 61);  // the frames from 9 s to 10 s
    testing::ScriptedRun without =
        testing::RunScript("frame-stats-none", "at 9 debug frame-stats restart\n", "--debug");
    EXPECT_EQ(without.exitCode, 2);
    EXPECT_NE(without.output.find("keeps no frame statistics"), std::string::npos) << without.output;
}

}  // namespace
}  // namespace ulvo
