// Summoned heroes played through scripts: shards from the debug command, summons and levels
// bought on the heroes page, heroes fighting.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Drives the heroes page by script and checks the heroes through dumps taken at three moments:
// just after the summons, soon after the level purchases, and ten seconds later. Debug commands
// supply the shards and gold, so no battle has to be won first. The second test covers a debug
// command that names an undefined hero.
const std::string MENU = "Game/MasterCanvas/GameMenu_20DecNEW/Menu/";
const std::string CARDS = MENU + "Pages/HeroPage/HeroesView/Viewport/Content/";

TEST(RosterRunTest, ThreeSummonedHeroesLevelledByTenFightAndTheirDamageAddsUp) {
    // Summons come at 9.0, 9.2 and 9.4, and the dump at 9.5 catches the last hero still waiting.
    // It enters at about 11.4, before the purchases that start at 12.2.
    const std::string script =
        "at 8 debug shards 1 Normal 10\n"
        "at 8 debug shards 2 Normal 10\n"
        "at 8 debug shards 1 Legendary 10\n"
        "at 8 debug gold 100000000\n"
        "at 8.2 click " +
        MENU + "TabBar/TabHeroes\n" + "at 8.4 click " + MENU + "Header/Expander\n" + "at 9.0 click " + CARDS +
        "Vorel/Price\n" + "at 9.2 click " + CARDS + "Zemrik/Price\n" + "at 9.4 click " + CARDS + "Azhar/Price\n" +
        "at 9.5 dump summoned.json\n"
        "at 12 click " +
        MENU + "Header/BuyAmount/Buy1\n" + "at 12.2 click " + CARDS + "Vorel/Price\n" + "at 12.4 click " + CARDS +
        "Zemrik/Price\n" + "at 12.6 click " + CARDS + "Azhar/Price\n" + "at 12.6 click " + CARDS + "Azhar/Price\n" +
        "at 14 dump early.json\n"
        "at 24 dump late.json\n"
        "at 24.1 quit\n";
    testing::ScriptedRun run = testing::RunScript("three-heroes", script, "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& summoned = run.dumps["summoned.json"]["heroes"];
    ASSERT_EQ(summoned.size(), 3u) << summoned.dump(1);
    EXPECT_TRUE(summoned[0]["active"]);
    EXPECT_FALSE(summoned[2]["active"]) << "the legendary enters two seconds after its summoning";
    const nlohmann::json& early = run.dumps["early.json"]["heroes"];
    const nlohmann::json& late = run.dumps["late.json"]["heroes"];
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(late[i]["name"].get<std::string>());
        EXPECT_TRUE(late[i]["active"]);
        // One purchase adds ten levels to the first, so 1 + 10 = 11 is the least a hero can show.
        EXPECT_GE(late[i]["level"].get<int>(), 11);
        // Damage is dumped as text and must be compared as numbers, because as strings "9" would
        // rank above "10". The strict comparison requires each hero to deal damage between 14 and
        // 24 s.
        EXPECT_GT(std::stoll(late[i]["damageDealt"].get<std::string>()),
                  std::stoll(early[i]["damageDealt"].get<std::string>()));
    }
    EXPECT_EQ(run.dumps["late.json"]["barracks"][0]["unlocked"], true);
}

TEST(RosterRunTest, TheShardsCommandRefusesHeroesNoDefinitionNames) {
    testing::ScriptedRun run =
        testing::RunScript("bad-shards", "at 8.5 debug shards 42 Rare 10\nat 9 quit\n", "--debug");
    // A refused command ends the run with 2, where reaching the quit line would give 0.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("line 1: no hero 42 Rare is defined"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ulvo
