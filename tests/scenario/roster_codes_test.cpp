// The rosters survive closing the game inside the save's roster codes, and a code made under
// another passphrase is kept aside instead of being lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "scripted_run.h"

namespace ulvo {
namespace {

// The three paths stay in this order: BARRACKS and HEROES are built from MENU when the program
// starts, and globals of one file are initialised from top to bottom. Each ends in a slash, so a
// button's name is appended as it stands.
const std::string MENU = "Game/MasterCanvas/GameMenu_20DecNEW/Menu/";
const std::string HEROES = MENU + "Pages/HeroPage/HeroesView/Viewport/Content/";
const std::string BARRACKS = MENU + "Pages/HeroPage/BarracksView/Viewport/Content/";

// The process id keeps test programs running side by side out of each other's saves. The folder is
// only named and emptied here, not created, so the first run starts without a save.
std::filesystem::path FreshDataFolder(const char* name) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    return data;
}

// Two owned heroes (one summoned, levelled and evolved), a card holding shards toward
// unlocking, and two artifacts; closed before any periodic save.
std::string PlayARoster() {
    // Hero 1 gets 10 shards and then 30 more, enough for the summon and for Evolve, while hero 3's
    // 4 shards leave it a card. The clicks depend on their order: the Heroes tab comes before the
    // Price buttons, and BarracksButton before Evolve.
    return "at 8 debug shards 1 Normal 10\n"
           "at 8 debug shards 2 Normal 10\n"
           "at 8 debug shards 3 Normal 4\n"
           "at 8 debug shards 1 Normal 30\n"
           "at 8 debug gold 100000000\n"
           "at 8 debug artifact S 1 3\n"
           "at 8 debug artifact C 2 1\n"
           "at 8.2 click " +
           MENU + "TabBar/TabHeroes\n" + "at 8.4 click " + MENU + "Header/Expander\n" + "at 9.0 click " + HEROES +
           "Vorel/Price\n" + "at 9.2 click " + HEROES + "Vorel/Price\n" + "at 9.4 click " + MENU +
           "Pages/HeroPage/BarracksButton\n" + "at 9.8 click " + BARRACKS + "Vorel/Evolve\n" +
           "at 10.5 dump closing.json\n"
           "at 10.6 quit\n";
}

// The second run only looks and quits, so a difference between the two dumps comes from saving or
// loading.
TEST(RosterCodesTest, EveryRosterIsAsItWasAfterARestart) {
    const std::filesystem::path data = FreshDataFolder("ulvo-roster-codes");
    testing::ScriptedRun played = testing::RunScript("roster-codes-1", PlayARoster(), "--debug", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& closing = played.dumps["closing.json"];
    // These checks stop the test early if the script did not build its rosters; two empty rosters
    // would compare equal below and prove nothing.
    ASSERT_EQ(closing["heroes"].size(), 2u) << closing["heroes"].dump(1);
    ASSERT_EQ(closing["heroes"][0]["starRating"], 2) << "Vorel was evolved";
    ASSERT_GE(closing["heroes"][0]["level"].get<int>(), 2);
    ASSERT_EQ(closing["artifacts"].size(), 2u);

    testing::ScriptedRun again =
        testing::RunScript("roster-codes-2", "at 9 dump opening.json\nat 9.1 quit\n", "--debug", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json& opening = again.dumps["opening.json"];
    for (const char* section : {"heroes", "barracks", "artifacts", "artifactFactors", "rollCost"})
        EXPECT_EQ(opening[section], closing[section]) << section;
    std::filesystem::remove_all(data);
}

// Three runs share one data folder: the usual passphrase writes the codes, another fails to read
// them, and the usual one reads them again from the copy kept aside.
TEST(RosterCodesTest, CodesOfAnotherPassphraseAreKeptAsideAndTheRestOfTheProgressStays) {
    const std::filesystem::path data = FreshDataFolder("ulvo-roster-passphrase");
    testing::ScriptedRun played = testing::RunScript("passphrase-1", PlayARoster(), "--debug", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& closing = played.dumps["closing.json"];

    testing::ScriptedRun other = testing::RunScript("passphrase-2", "at 9 dump opening.json\nat 9.1 quit\n",
                                                    "--debug --roster-passphrase another_passphrase", data);
    // Rosters that cannot be read do not count as a failed run: the game plays on and still exits
    // 0.
    ASSERT_EQ(other.exitCode, 0) << other.output;
    EXPECT_NE(other.output.find("The stored hero roster cannot be read"), std::string::npos) << other.output;
    const std::filesystem::path aside = data / "saves" / "SAVEDATA.save.undecodable";
    ASSERT_TRUE(std::filesystem::exists(aside)) << other.output;
    const nlohmann::json& opening = other.dumps["opening.json"];
    EXPECT_TRUE(opening["heroes"].empty());
    // These values are read back under the wrong passphrase too, so they must not come to depend
    // on the roster codes.
    for (const char* key : {"level", "money", "diamond", "prestigePoints"})
        EXPECT_EQ(opening[key], closing[key]) << key;

    // The copy still holds the rosters: with the right passphrase they come back from it.
    std::filesystem::copy_file(aside, data / "saves" / "SAVEDATA.save",
                               std::filesystem::copy_options::overwrite_existing);
    // Without --roster-passphrase this run is back on the passphrase of the first one. The heroes
    // are compared with the first run's dump, as the second run's list was empty.
    testing::ScriptedRun recovered =
        testing::RunScript("passphrase-3", "at 9 dump opening.json\nat 9.1 quit\n", "--debug", data);
    ASSERT_EQ(recovered.exitCode, 0) << recovered.output;
    EXPECT_EQ(recovered.dumps["opening.json"]["heroes"], closing["heroes"]);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
