// The built game from stage 1 to 30 with debug commands: three areas, the indicator, a dungeon won.
#include <gtest/gtest.h>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Texts of the visible bubbles, in the order the dump lists them. A hidden bubble is skipped
// rather than returned as an empty entry, so stage 1, which has no stage before it, gives two
// labels instead of three.
std::vector<std::string> Labels(const nlohmann::json& dump) {
    std::vector<std::string> shown;
    for (const auto& bubble : dump["stageIndicator"])
        if (bubble["shown"]) shown.push_back(bubble["text"]);
    return shown;
}

// Sums the shards over every barracks card, so a reward can be checked as a difference between two
// dumps whichever heroes received it.
int Shards(const nlohmann::json& dump) {
    int all = 0;
    for (const auto& card : dump["barracks"]) all += card["shards"].get<int>();
    return all;
}

TEST(JourneyRunTest, FromStageOneToThirtyThroughThreeAreasAndADungeon) {
    // Times are seconds of one continuous run, so moving a step means moving those after it. Each
    // stage jump is followed by seven kills, six monsters and the boss, which carries stage 10 to
    // 11, 21 to 22 and 29 to 30. After the first two, five clicks open the waiting capsule and one
    // more goes to its result before the stage is dumped. The dungeon takes 25 kills, 1.3 s apart
    // from 55.80 to 87.00, and a 26th for its boss. before_dungeon.json must come ahead of the
    // Enter click, as it is the baseline for the shards.
    const std::string script =
        "at 9.00 dump 01.json\n"
        "at 9.50 debug level 10\n"
        "at 10.90 debug kill\n"
        "at 12.30 debug kill\n"
        "at 13.70 debug kill\n"
        "at 15.10 debug kill\n"
        "at 16.50 debug kill\n"
        "at 17.90 debug kill\n"
        "at 19.30 debug kill\n"
        "at 20.40 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 20.60 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 20.80 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 21.00 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 21.20 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 23.80 dump reward_11.json\n"
        "at 24.10 click Game/MasterCanvas/Gacha_Result\n"
        "at 24.70 dump stage_11.json\n"
        "at 25.20 debug level 21\n"
        "at 26.60 debug kill\n"
        "at 28.00 debug kill\n"
        "at 29.40 debug kill\n"
        "at 30.80 debug kill\n"
        "at 32.20 debug kill\n"
        "at 33.60 debug kill\n"
        "at 35.00 debug kill\n"
        "at 36.10 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 36.30 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 36.50 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 36.70 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 36.90 click Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation\n"
        "at 39.50 dump reward_22.json\n"
        "at 39.80 click Game/MasterCanvas/Gacha_Result\n"
        "at 40.40 dump stage_22.json\n"
        "at 40.90 debug level 29\n"
        "at 42.30 debug kill\n"
        "at 43.70 debug kill\n"
        "at 45.10 debug kill\n"
        "at 46.50 debug kill\n"
        "at 47.90 debug kill\n"
        "at 49.30 debug kill\n"
        "at 50.70 debug kill\n"
        "at 52.20 dump stage_30.json\n"
        "at 52.70 click Game/MasterCanvas/GameMenu_20DecNEW/Menu/TabBar/TabDungeons\n"
        "at 53.20 dump before_dungeon.json\n"
        "at 53.50 click Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/DungeonPage/Viewport/Content/Dungeon1/Enter\n"
        "at 54.50 dump in_dungeon.json\n"
        "at 55.80 debug kill\n"
        "at 57.10 debug kill\n"
        "at 58.40 debug kill\n"
        "at 59.70 debug kill\n"
        "at 61.00 debug kill\n"
        "at 62.30 debug kill\n"
        "at 63.60 debug kill\n"
        "at 64.90 debug kill\n"
        "at 66.20 debug kill\n"
        "at 67.50 debug kill\n"
        "at 68.80 debug kill\n"
        "at 70.10 debug kill\n"
        "at 71.40 debug kill\n"
        "at 72.70 debug kill\n"
        "at 74.00 debug kill\n"
        "at 75.30 debug kill\n"
        "at 76.60 debug kill\n"
        "at 77.90 debug kill\n"
        "at 79.20 debug kill\n"
        "at 80.50 debug kill\n"
        "at 81.80 debug kill\n"
        "at 83.10 debug kill\n"
        "at 84.40 debug kill\n"
        "at 85.70 debug kill\n"
        "at 87.00 debug kill\n"
        "at 88.50 dump dungeon_boss.json\n"
        "at 88.70 debug kill\n"
        "at 90.20 dump after_dungeon.json\n"
        "at 91.00 click Game/MasterCanvas/GameMenu_20DecNEW/Menu/TabBar/TabHeroes\n"
        "at 91.80 dump shards.json\n"
        "at 92.30 quit\n";
    testing::ScriptedRun run = testing::RunScript("journey", script, "--debug");
    // Stops the test here on a failed run, because the dumps below are looked up without checking
    // that they were written.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // One row for each stage dump: the expected scenery and the visible labels. Stage 1 expects no
    // previous label; the others expect the stage before, the stage itself and the one after.
    const struct {
        const char* dump;
        const char* scenery;
        std::vector<std::string> labels;
    } stages[] = {
        {"01.json", "Sunny Meadows", {"1", "2"}},
        {"stage_11.json", "Ash Woods", {"10", "11", "12"}},
        {"stage_22.json", "Salt Dunes", {"21", "22", "23"}},
        {"stage_30.json", "Salt Dunes", {"29", "30", "31"}},
    };
    for (const auto& s : stages) {
        const nlohmann::json& d = run.dumps[s.dump];
        EXPECT_EQ(d["stage"]["name"], s.scenery) << s.dump;
        EXPECT_EQ(Labels(d), s.labels) << s.dump;
    }
    // Taken one second after the Enter click and before the first dungeon kill, so the whole count
    // of 25 is still left, while one of the three entries is already spent.
    const nlohmann::json& inside = run.dumps["in_dungeon.json"];
    EXPECT_TRUE(inside["onDungeon"]);
    EXPECT_TRUE(inside["stage"]["isDungeon"]);
    EXPECT_EQ(inside["dungeon"]["killsLeft"], 25);
    EXPECT_EQ(inside["dungeon"]["entriesLeft"], 2);
    // The entered dungeon's own scenery and name on the plate, not another dungeon's.
    EXPECT_EQ(inside["stage"]["name"], "Mossy Burrows");
    const std::string plate = "Game/MasterCanvas/StageTransition_16Dec/DungeonPlates/Dungeon1/Banner/Name";
    EXPECT_EQ(inside["texts"][plate], "Mossy Burrows");
    // Taken between the 25th kill and the one that beats the boss, so the counter must already be
    // full while the boss stands.
    const nlohmann::json& boss = run.dumps["dungeon_boss.json"];
    EXPECT_TRUE(boss["enemy"]["isBoss"]);
    EXPECT_EQ(boss["texts"]["Game/MasterCanvas/IngameUI_17Dec/KillCount/Left"], "25") << "the last monster counts";
    const nlohmann::json& after = run.dumps["after_dungeon.json"];
    EXPECT_FALSE(after["onDungeon"]);
    // Stage 30's own scenery again, matching stage_30.json: leaving the dungeon must restore the
    // area the player came from.
    EXPECT_EQ(after["stage"]["name"], "Salt Dunes");
    // An exact difference, so a reward paid twice fails as surely as one not paid.
    EXPECT_EQ(Shards(run.dumps["shards.json"]), Shards(run.dumps["before_dungeon.json"]) + 3) << "Mossy Burrows pays 3";
}

}  // namespace
}  // namespace ulvo
