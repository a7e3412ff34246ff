// Progress survives closing the game: play, close, start again.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

constexpr const char* kSlashButton =
    "Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/UlvoPage/Viewport/Content/SlashRow/Price";

// The progress here is earned by taps and clicks alone, without debug commands. The closing dump
// is taken 0.1 s before the quit, so it shows what the save on closing has to hold.
TEST(SaveAndRestartTest, TheSecondStartContinuesWhereTheFirstClosed) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // Beat the first stage, buy slash levels with the gold, and close before any periodic save.
    std::string first;
    // Ten taps a second for 22 seconds, written as 8.00, 8.10 and so on. Rounding in the repeated
    // 0.1 may drop the last tap, which does not matter here.
    for (double t = 8; t <= 30; t += 0.1) first += fmt::format("at {:.2f} tap 668 1280\n", t);
    // Five clicks, at 38, 38.5, 39, 39.5 and 40; a step of 0.5 is exact in binary, so the last one
    // is included.
    for (double t = 38; t <= 40; t += 0.5) first += fmt::format("at {:.2f} click {}\n", t, kSlashButton);
    first += "at 41 dump closing.json\nat 41.1 quit\n";
    testing::ScriptedRun played = testing::RunScript("restart-1", first, "", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& closing = played.dumps["closing.json"];
    // A fresh game starts at level 1, so the first run must have got past that: otherwise a second
    // run that loaded nothing could match it.
    ASSERT_GE(closing["level"].get<int>(), 2) << closing.dump(1);
    ASSERT_GT(closing["hero"]["slashMastery"].get<int>(), 1) << "a slash level was bought";

    testing::ScriptedRun again =
        testing::RunScript("restart-2", "at 8 dump opening.json\nat 8.1 quit\n", "--debug", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Save game detected"), std::string::npos) << again.output;
    const nlohmann::json& opening = again.dumps["opening.json"];
    for (const char* key : {"level", "money", "diamond", "prestigePoints"})
        EXPECT_EQ(opening[key], closing[key]) << key;
    // The damage is compared as well as the level, so a level that is restored without taking
    // effect on the hero fails too.
    EXPECT_EQ(opening["hero"]["slashMastery"], closing["hero"]["slashMastery"]);
    EXPECT_EQ(opening["hero"]["damage"], closing["hero"]["damage"]);
    EXPECT_EQ(opening["skills"], closing["skills"]);
    std::filesystem::remove_all(data);
}

// The first run prepares the heroes and the diamonds, and the second checks that the labels on
// screen agree with the state that was loaded.
TEST(SaveAndRestartTest, TheScreensShowTheSavedDiamondsAndEachHerosDamageAtItsStars) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-restart-shown-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // Four heroes summoned and evolved twice each (three stars), and a diamond balance no layout
    // shows by chance.
    const std::string menu = "Game/MasterCanvas/GameMenu_20DecNEW/Menu/";
    const std::string barracks = menu + "Pages/HeroPage/BarracksView/Viewport/Content/";
    const char* names[] = {"Vorel", "Zemrik", "Kessa", "Dorran"};
    std::string first = "at 8.4 debug diamonds 123456\nat 8.4 debug gold 1000000\n";
    // For id 3 this gives shards at 8.5 and 8.6 and the move at 9.3. The id is the decimal of the
    // time, so this works for single digits only: id 10 would give 9.10, the same moment as id 1.
    for (int id = 1; id <= 4; ++id)
        first += fmt::format(
            "at 8.5 debug shards {0} Normal 10\nat 8.6 debug shards {0} Normal 200\n"
            "at 9.{0} debug move hero {0} Normal\n",
            id);
    first += "at 10 click " + menu + "TabBar/TabHeroes\nat 10.4 click " + menu + "Header/Expander\nat 10.8 click " +
             menu + "Pages/HeroPage/BarracksButton\n";
    double t = 11.5;
    // Time advances inside the format call, before each click: the first is at 12.2 and the eighth
    // at 17.1. With the rounds outside, a hero's two evolutions lie 2.8 s apart, for Vorel at 12.2
    // and 15.0.
    for (int round = 0; round < 2; ++round)
        for (const char* name : names) first += fmt::format("at {:.1f} click {}{}/Evolve\n", t += 0.7, barracks, name);
    first += fmt::format("at {:.1f} quit\n", t + 1);
    const testing::ScriptedRun played = testing::RunScript("restart-shown-1", first, "--debug", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;

    // The Heroes tab is opened before the dump because the cards' Damage labels are looked up
    // among the dumped texts.
    const testing::ScriptedRun again = testing::RunScript(
        "restart-shown-2", "at 9 click " + menu + "TabBar/TabHeroes\nat 9.5 dump opening.json\nat 9.6 quit\n",
        "--debug", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json& opening = again.dumps.at("opening.json");
    EXPECT_EQ(opening["texts"]["Game/MasterCanvas/IngameUI_17Dec/Diamonds/Amount"], "123456");
    // The count comes first, since the loop below would pass without checking anything on an empty
    // list.
    ASSERT_EQ(opening["heroes"].size(), 4U) << opening["heroes"].dump();
    // Three stars are the one a hero starts with plus two evolutions. The label is compared with
    // the damage in the same dump, so a card still showing the damage of fewer stars fails.
    for (const nlohmann::json& hero : opening["heroes"]) {
        EXPECT_EQ(hero["starRating"], 3) << hero.dump();
        const std::string card =
            menu + "Pages/HeroPage/HeroesView/Viewport/Content/" + hero["name"].get<std::string>() + "/Damage";
        EXPECT_EQ(opening["texts"][card], hero["damage"]) << card;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
