// A player's first launch, played by scripts: the loading screen, the tutorial over the battle on
// the first launch only, and nothing reaching the battle before start-up has handed over.
#include <gtest/gtest.h>

#include <filesystem>

#include "scripted_run.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Launches the game with the tutorial enabled and reads dumps taken at set times to see which
// screen has control. The first test plays two launches over one data folder, so what the first
// run saves decides what the second shows. The other test sends input during loading and compares
// a dump from before the hand-over with one from after it.
constexpr const char* kFirstLaunch = "--tutorial show";
constexpr const char* kBooklet = "Game/MasterCanvas/HTP/Booklet/";

TEST(FirstLaunchTest, TheTutorialShowsOnceAndItsBattleButtonOpensTheBattle) {
    // The process id keeps test processes running side by side out of each other's data, and
    // clearing the folder first makes this a true first launch.
    const fs::path data = fs::temp_directory_path() / ("ulvo-first-launch-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // The dump at 8 stands before the click at 8, so it still sees page 1; two Next clicks then
    // lead to page 3. The tap at 9 comes after the Battle button and should cost the monster one
    // hit point.
    const std::string script = std::string("at 8 dump page1.json\n") + "at 8 click " + kBooklet + "Next\n" +
                               "at 8.3 click " + kBooklet + "Next\n" + "at 8.6 dump page3.json\n" + "at 8.7 click " +
                               kBooklet + "Battle\n" + "at 9 tap 540 1260\n" + "at 9.5 dump battle.json\nat 9.6 quit\n";
    testing::ScriptedRun first = testing::RunScript("first-launch", script, kFirstLaunch, data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.dumps["page1.json"]["tutorial"], (nlohmann::json{{"shown", true}, {"page", 1}}));
    EXPECT_EQ(first.dumps["page3.json"]["tutorial"], (nlohmann::json{{"shown", true}, {"page", 3}}));
    const nlohmann::json& battle = first.dumps["battle.json"];
    EXPECT_EQ(battle["tutorial"]["shown"], false);
    EXPECT_EQ(battle["enemy"]["health"], "9") << "the booklet is gone and a tap reaches the monster";

    // Flags and folder are the same as before, so only the saved data can keep the booklet away.
    testing::ScriptedRun second =
        testing::RunScript("second-launch", "at 8 dump again.json\nat 8.1 quit\n", kFirstLaunch, data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.dumps["again.json"]["tutorial"]["shown"], false) << "the booklet is finished for good";
    fs::remove_all(data);
}

TEST(FirstLaunchTest, TheLoadingScreenFollowsStartUpAndIgnoresTapsUntilTheHandOver) {
    testing::ScriptedRun run = testing::RunScript("loading", R"(at 6.5 tap 540 1260
at 6.5 key space
at 6.6 dump loading.json
at 7.5 dump ready.json
at 7.6 quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& loading = run.dumps["loading.json"];
    // Shows that the inputs at 6.5 really fell within start-up; without this the health check
    // below would prove nothing.
    EXPECT_EQ(loading["startup"]["done"], false);
    EXPECT_NE(loading["startup"]["step"], "splash");
    EXPECT_TRUE(loading["texts"].contains("Game/MasterCanvas/LoadingPanel/Progress/Step")) << loading["texts"];
    const nlohmann::json& ready = run.dumps["ready.json"];
    EXPECT_EQ(ready["startup"], (nlohmann::json{{"step", "handOver"}, {"done", true}, {"failed", false}}));
    EXPECT_EQ(ready["enemy"]["health"], ready["enemy"]["maxHealth"]) << "taps before the hand-over are ignored";
    EXPECT_FALSE(ready["texts"].contains("Game/MasterCanvas/LoadingPanel/Progress/Step"));
    EXPECT_EQ(ready["version"]["label"], "1.0");
}

}  // namespace
}  // namespace ulvo
