// The embedded game server's database, damaged or out of reach, never locks the player out: a
// damaged one is kept aside and replaced by the server's copy (or a new one) and the player is
// told; a server that cannot start at all is named plainly on the login screen, and the game plays
// on with its save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scripted_run.h"
#include "support/database_damage.h"

namespace ulvo {
namespace {

std::filesystem::path FreshDataFolder(const std::string& name) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-server-health-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(data);
    return data;
}

// Progress kept on the server: stage 9 reaches it with the periodic save at 45 s.
TEST(GameServerHealthTest, ADamagedDatabaseStillLetsTheGuestInWithTheProgressOfItsCopy) {
    for (const testing::DatabaseDamage& damage : testing::DATABASE_DAMAGES) {
        SCOPED_TRACE(damage.what);
        const std::filesystem::path data = FreshDataFolder("damaged");
        const testing::ScriptedRun played = testing::RunScript("server-health-1", "at 8.5 debug level 9\nat 47 quit\n",
                                                               "--debug --local-saving false", data);
        ASSERT_EQ(played.exitCode, 0) << played.output;
        damage.apply(data / "ulvo-server.db");

        const testing::ScriptedRun run = testing::RunScript("server-health-2", "at 9 dump state.json\nat 9.1 quit\n",
                                                            "--debug --local-saving false", data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json& state = run.dumps.at("state.json");
        EXPECT_EQ(state["login"]["onLogin"], true) << run.output;
        EXPECT_EQ(state["level"], 9) << "the account of the copy";
        EXPECT_EQ(testing::VisibleTextStartingWith(state, "The game server's data was damaged"),
                  "The game server's data was damaged: it was kept as ulvo-server.db.bad and the server's last copy "
                  "was restored.")
            << run.output;
        EXPECT_TRUE(std::filesystem::exists(data / "ulvo-server.db.bad"));
        std::filesystem::remove_all(data);
    }
}

// A database the server cannot open at all (here a folder stands in its place; a full disk ends
// the same way): no request goes out, the login screen says why, and local saving plays offline.
TEST(GameServerHealthTest, AServerThatCannotStartIsToldPlainlyAndLocalSavingPlaysOn) {
    for (const bool localSaving : {true, false}) {
        SCOPED_TRACE(localSaving ? "local saving" : "saving on the server");
        const std::filesystem::path data = FreshDataFolder("down");
        std::filesystem::create_directories(data / "ulvo-server.db" / "inside");
        const testing::ScriptedRun run =
            testing::RunScript("server-down", "at 8.5 debug level 3\nat 9 dump state.json\nat 9.1 quit\n",
                               std::string("--debug --local-saving ") + (localSaving ? "true" : "false"), data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("the embedded game server cannot start"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("embeddedapi"), std::string::npos) << run.output;
        const nlohmann::json& state = run.dumps.at("state.json");
        EXPECT_EQ(state["login"]["onLogin"], false);
        const std::string panel = "Game/MasterCanvas/LoadingPanel/LoginScreen/";
        if (localSaving) {
            EXPECT_EQ(state["login"]["mode"], "offline");
            EXPECT_FALSE(state["texts"].contains(panel + "Guest/Label")) << "the login screen made way for the game";
            testing::ScriptedRun again =
                testing::RunScript("server-down-again", "at 9 dump state.json\nat 9.1 quit\n", "--debug", data);
            ASSERT_EQ(again.exitCode, 0) << again.output;
            EXPECT_EQ(again.dumps.at("state.json")["level"], 3) << "the save file kept the progress";
        } else {
            EXPECT_EQ(state["login"]["mode"], "none");
            EXPECT_EQ(state["texts"][panel + "Hint"],
                      "The game server cannot start, and this game keeps progress there.");
        }
        EXPECT_TRUE(std::filesystem::is_directory(data / "ulvo-server.db" / "inside")) << "nothing is moved";
        std::filesystem::remove_all(data);
    }
}

// The choices as the player sees them before pressing.
TEST(GameServerHealthTest, TheLoginScreenOffersToPlayOfflineWhenTheServerIsDown) {
    const std::filesystem::path data = FreshDataFolder("choices");
    std::filesystem::create_directories(data / "ulvo-server.db" / "inside");
    const testing::ScriptedRun run =
        testing::RunScript("server-down-choices", "at 8 dump choices.json\nat 8.1 quit\n", "--login ask", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& texts = run.dumps.at("choices.json")["texts"];
    const std::string panel = "Game/MasterCanvas/LoadingPanel/LoginScreen/";
    EXPECT_EQ(texts[panel + "Hint"], "The game server cannot start. Play offline: progress stays here.");
    EXPECT_EQ(texts[panel + "Guest/Label"], "PLAY OFFLINE");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
