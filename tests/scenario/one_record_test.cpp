// One record of what the player owns, played by script in both saving modes: the save file with
// local saving on, the server's account with it off (the embedded server and a separate
// ulvo-server), across restarts and quits at any frame.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "numbers/game_formulas.h"
#include "scripted_run.h"
#include "support/server_process.h"

namespace ulvo {
namespace {

const std::string MENU = "Game/MasterCanvas/GameMenu_20DecNEW/";
const std::string CONFIRM = "click " + MENU + "MainModalWindow/PrestigeModal/Confirm\n";

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("ulvo-record-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The flags of a run whose record is the server's: the embedded one, or the ulvo-server at url.
std::string ServerFlags(const std::string& url = "") {
    return "--debug --local-saving false" + (url.empty() ? std::string() : " --api-base " + url);
}

const nlohmann::json& Dump(const testing::ScriptedRun& run, const std::string& name) {
    static const nlohmann::json none;
    const auto found = run.dumps.find(name);
    return found == run.dumps.end() ? none : found->second;
}

// Local saving on: prestige at 30 (5 points), two rolls (1 and 2), prestige at 30 again gives 7,
// which the next start shows; the server's balances never replace the local ones.
TEST(OneRecordTest, LocallyPointsSpentStaySpentAndAGuestKeepsItsLocalDiamonds) {
    const auto data = FreshFolder("local");
    const std::string script =
        "at 8 dump start.json\n"
        "at 8 debug level 30\n"
        "at 8.5 key p\n"
        "at 9 " +
        CONFIRM + "at 10.5 click " + MENU +
        "Menu/TabBar/TabArtifacts\n"
        "at 11 click " +
        MENU +
        "Menu/Pages/ArtifactPage/Roll\n"
        "at 11.5 click " +
        MENU +
        "Menu/Pages/ArtifactPage/Roll\n"
        "at 12 dump rolled.json\n"
        "at 12 debug level 30\n"
        "at 12.5 key p\n"
        "at 13 " +
        CONFIRM +
        "at 14 dump after.json\n"
        "at 14.1 quit\n";
    const testing::ScriptedRun run = testing::RunScript("local-points", script, "--debug", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Dump(run, "start.json")["diamond"], "10") << "the new guest's local diamonds, not the server's 300";
    EXPECT_EQ(Dump(run, "rolled.json")["prestigePoints"], "2");
    EXPECT_EQ(Dump(run, "after.json")["prestigePoints"], "7");
    const testing::ScriptedRun again =
        testing::RunScript("local-points-2", "at 9 dump start.json\nat 9.1 quit\n", "--debug", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Dump(again, "start.json")["prestigePoints"], "7");
    EXPECT_EQ(Dump(again, "start.json")["artifacts"].size(), 2U);
    std::filesystem::remove_all(data);
}

// Quitting in any frame after a prestige's confirmation keeps its points: in the save (local) or
// on the server (the quit waits for its answer).
class PrestigeQuitSweep : public ::testing::TestWithParam<bool> {};

TEST_P(PrestigeQuitSweep, AQuitInAnyFrameAfterTheConfirmationKeepsThePoints) {
    const bool local = GetParam();
    const std::string flags = local ? "--debug" : ServerFlags();
    const std::string points = GameFormulas::CalculatePrestigePoint(30).ToString();
    // The click presses at 9 s and confirms on its release a frame later: the quit comes in that
    // same frame, or in one of those after it.
    for (const int frames : {1, 2, 3, 4, 5, 7, 11, 31}) {
        SCOPED_TRACE(frames);
        const auto data = FreshFolder(fmt::format("sweep-{}-{}", local, frames));
        const std::string script =
            "at 8 debug level 30\nat 8.5 key p\nat 9 " + CONFIRM + fmt::format("at {:.4f} quit\n", 9.0 + frames / 60.0);
        const testing::ScriptedRun run = testing::RunScript("sweep", script, flags, data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const testing::ScriptedRun again =
            testing::RunScript("sweep-2", "at 9 dump start.json\nat 9.1 quit\n", flags, data);
        ASSERT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(Dump(again, "start.json")["prestigePoints"], points);
        EXPECT_EQ(Dump(again, "start.json")["level"], 1);
        std::filesystem::remove_all(data);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PrestigeQuitSweep, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LocalSaving" : "ServerSaving"; });

// Local saving off, against the embedded server or a separate ulvo-server: what 50 s of play
// made of the heroes, the barracks and the quest comes back at the next start; a quit soon after a
// stage jump keeps the stage; diamonds from an advert can be spent on a chest.
class ServerRecordTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        data_ = FreshFolder(GetParam() ? "separate" : "embedded");
        if (!GetParam()) return;
        std::ofstream(data_ / "server.toml") << "debug_rewards = true\n";
        server_ =
            std::make_unique<testing::ServerProcess>((data_ / "server.db").string(), (data_ / "server.toml").string());
    }
    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(data_);
    }
    std::string Flags() const {
        return ServerFlags(server_ ? fmt::format("http://127.0.0.1:{}/", server_->Port()) : "") +
               " --advert-countdown 1";
    }
    std::filesystem::path Game(const std::string& name) const { return data_ / name; }

    std::filesystem::path data_;
    std::unique_ptr<testing::ServerProcess> server_;
};

// The dump's heroes without what changes as they fight.
nlohmann::json Roster(const nlohmann::json& heroes) {
    nlohmann::json roster = nlohmann::json::array();
    for (const nlohmann::json& hero : heroes)
        roster.push_back({{"id", hero["id"]},
                          {"rarity", hero["rarity"]},
                          {"level", hero["level"]},
                          {"shards", hero["shards"]},
                          {"starRating", hero["starRating"]}});
    return roster;
}

TEST_P(ServerRecordTest, FiftySecondsOfHeroesBarracksAndQuestComeBackAtTheNextStart) {
    const std::string capsule = "click " + MENU + "MainModalWindow/GachaAnimation\n";
    const std::string heroes = MENU + "Menu/Pages/HeroPage/HeroesView/Viewport/Content/";
    // Stage 5's monsters and boss beaten: the quest pays Vorel's ten shards through the capsule.
    std::string script = "at 8 debug level 5\n";
    for (int i = 0; i < 7; ++i) script += fmt::format("at {:.1f} debug kill\n", 9.0 + 1.5 * i);
    for (int i = 0; i < 6; ++i) script += fmt::format("at {:.1f} ", 21.2 + 0.3 * i) + capsule;
    script +=
        "at 23.5 click Game/MasterCanvas/Gacha_Result\n"
        "at 24 debug shards 3 Normal 45\n"
        "at 24 debug shards 5 Normal 4\n"
        "at 24 debug gold 100000\n"
        "at 24.5 click " +
        MENU +
        "Menu/TabBar/TabHeroes\n"
        "at 24.7 click " +
        MENU +
        "Menu/Header/Expander\n"
        "at 25.2 click " +
        heroes +
        "Vorel/Price\n"
        "at 25.4 click " +
        heroes +
        "Vorel/Price\n"
        "at 25.6 click " +
        heroes +
        "Kessa/Price\n"
        "at 26 click " +
        MENU +
        "Menu/Pages/HeroPage/BarracksButton\n"
        "at 27 click " +
        MENU +
        "Menu/Pages/HeroPage/BarracksView/Viewport/Content/Kessa/Evolve\n"
        "at 50 dump before.json\n"
        "at 50.1 quit\n";
    const testing::ScriptedRun run = testing::RunScript("server-play", script, Flags(), Game("play"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& before = Dump(run, "before.json");
    ASSERT_EQ(before["heroes"].size(), 2U) << before["heroes"].dump();
    EXPECT_EQ(before["heroes"][1]["starRating"], 2) << "Kessa evolved";

    const testing::ScriptedRun again =
        testing::RunScript("server-play-2", "at 9 dump after.json\nat 9.1 quit\n", Flags(), Game("play"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json& after = Dump(again, "after.json");
    EXPECT_EQ(Roster(after["heroes"]), Roster(before["heroes"]));
    EXPECT_EQ(after["barracks"], before["barracks"]);
    EXPECT_EQ(after["quest"], before["quest"]);
    EXPECT_EQ(after["level"], before["level"]);
    EXPECT_EQ(after["prestigePoints"], before["prestigePoints"]);
    EXPECT_EQ(after["diamond"], before["diamond"]);
}

TEST_P(ServerRecordTest, AQuitTwentySecondsInKeepsTheStageJumpedTo) {
    const testing::ScriptedRun run =
        testing::RunScript("server-quit", "at 8 debug level 30\nat 20 quit\n", Flags(), Game("quit"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const testing::ScriptedRun again =
        testing::RunScript("server-quit-2", "at 9 dump after.json\nat 9.1 quit\n", Flags(), Game("quit"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Dump(again, "after.json")["level"], 30);
}

TEST_P(ServerRecordTest, DiamondsFromAnAdvertCanBeSpentOnAChest) {
    const std::string script =
        "at 8 debug diamonds 47\n"
        "at 8.5 debug offer diamond\n"
        "at 9 click Game/MasterCanvas/IngameUI_17Dec/Offers/FreeDiamond\n"
        "at 11 click Game/MasterCanvas/HouseAdvert/Close\n"
        "at 14 dump advert.json\n"
        "at 14.2 click " +
        MENU +
        "Menu/TabBar/TabShop\n"
        "at 14.6 click " +
        MENU +
        "Menu/Pages/ShopPage/Viewport/Content/ShopLayout/Left/"
        "ShopItemCard/Buy\n"
        "at 16 dump bought.json\n"
        "at 16.1 quit\n";
    const testing::ScriptedRun run = testing::RunScript("server-advert", script, Flags(), Game("advert"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Dump(run, "advert.json")["diamond"], "50") << run.output;
    const nlohmann::json& bought = Dump(run, "bought.json");
    EXPECT_EQ(bought["diamond"], "0");
    EXPECT_EQ(bought["gacha"]["state"], "waiting") << "the chest's capsule waits to be tapped open";
}

INSTANTIATE_TEST_SUITE_P(BothServers, ServerRecordTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SeparateServer" : "EmbeddedServer"; });

// The visible text that begins with start in a dump, or "".
std::string TextStartingWith(const nlohmann::json& dump, const std::string& start) {
    for (const auto& [path, text] : dump["texts"].items())
        if (text.get<std::string>().rfind(start, 0) == 0) return text;
    return "";
}

// Switching the saving mode loses nothing: the first login after the switch keeps whichever
// record is further along (the highest stage reached, then the prestige points) and says which.
TEST(OneRecordTest, SwitchingTheSavingModeKeepsTheRecordFurtherAlong) {
    const auto data = FreshFolder("switch");
    const std::string dump = "at 9 dump start.json\n";
    const auto play = [&](const std::string& name, const std::string& script, bool local) {
        testing::ScriptedRun run = testing::RunScript(name, script, local ? "--debug" : ServerFlags(), data);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run;
    };
    // Locally: a prestige at 40 (6 points), then stage 12.
    play("switch-1", "at 8 debug level 40\nat 8.5 key p\nat 9 " + CONFIRM + "at 10 debug level 12\nat 10.5 quit\n",
         true);
    // Saving on the server: its guest account is at stage 1, the save further along is taken over.
    testing::ScriptedRun server = play("switch-2", dump + "at 9.5 quit\n", false);
    const nlohmann::json& taken = Dump(server, "start.json");
    EXPECT_EQ(taken["level"], 12);
    EXPECT_EQ(taken["prestigePoints"], "6");
    EXPECT_EQ(taken["highestLevel"], 40);
    EXPECT_NE(TextStartingWith(taken, "Saving on the server: this device's save (stage 40)"), "") << taken["texts"];
    // The account holds it now: the next start on the server shows it with no word of a switch.
    testing::ScriptedRun again = play("switch-3", dump + "at 8.5 debug level 60\nat 9.5 quit\n", false);
    EXPECT_EQ(Dump(again, "start.json")["prestigePoints"], "6");
    EXPECT_EQ(TextStartingWith(Dump(again, "start.json"), "Saving on"), "");
    // Back on this device: the server's stage 60 is further along than the save's 40.
    testing::ScriptedRun back = play("switch-4", dump + "at 9.5 quit\n", true);
    EXPECT_EQ(Dump(back, "start.json")["level"], 60);
    EXPECT_EQ(Dump(back, "start.json")["prestigePoints"], "6");
    EXPECT_NE(TextStartingWith(Dump(back, "start.json"), "Saving on this device: the server's progress (stage 60)"),
              "");
    // And the save holds it.
    testing::ScriptedRun kept = play("switch-5", dump + "at 9.5 quit\n", true);
    EXPECT_EQ(Dump(kept, "start.json")["level"], 60);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
