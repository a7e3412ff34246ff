// A player's first two launches against the embedded server, played by scripts: a guest login
// and the tutorial on the first, the stored token and the progress where it stopped on the second,
// with progress kept in the save file and on the server.
#include <gtest/gtest.h>

#include <filesystem>

#include "scripted_run.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Game/MasterCanvas/LoadingPanel/";
constexpr const char* kBooklet = "Game/MasterCanvas/HTP/Booklet/";

class LoginRunTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { fs::remove_all(data); }
    void TearDown() override { fs::remove_all(data); }

    // The player's own launch: the login choices and, while unfinished, the tutorial.
    testing::ScriptedRun Launch(const std::string& name, const std::string& script) {
        return testing::RunScript(
            name, script,
            std::string("--tutorial show --login ask --debug --local-saving ") + (GetParam() ? "true" : "false"), data);
    }

    fs::path data = fs::temp_directory_path() / ("ulvo-login-run-" + std::to_string(::getpid()));
};

TEST_P(LoginRunTest, AGuestPlaysThroughTheTutorialAndTheSecondLaunchContinuesWithTheStoredToken) {
    // Stage 4 with 777 gold before the periodic save at 45 s; the run closes after it.
    const std::string first = std::string("at 8 dump choices.json\n") + "at 8 click " + kPanel + "LoginScreen/Guest\n" +
                              "at 8.5 dump guest.json\n" + "at 8.5 click " + kBooklet + "Next\n" + "at 8.8 click " +
                              kBooklet + "Next\n" + "at 9.1 click " + kBooklet + "Battle\n" +
                              "at 9.5 debug level 4\nat 10 debug gold 777\nat 10.5 dump battle.json\n"
                              "at 47 dump closing.json\nat 47.1 quit\n";
    testing::ScriptedRun played = Launch("login-run-1", first);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& choices = played.dumps["choices.json"];
    EXPECT_EQ(choices["login"]["onLogin"], false);
    EXPECT_TRUE(choices["texts"].contains(std::string(kPanel) + "LoginScreen/Guest/Label")) << choices["texts"];
    const nlohmann::json& guest = played.dumps["guest.json"];
    EXPECT_EQ(guest["login"]["onLogin"], true) << played.output;
    EXPECT_EQ(guest["login"]["mode"], "guest");
    EXPECT_EQ(guest["login"]["apiBase"], "embedded");
    EXPECT_EQ(guest["tutorial"], (nlohmann::json{{"shown", true}, {"page", 1}}))
        << "the booklet waits behind the login";
    EXPECT_FALSE(guest["texts"].contains(std::string(kPanel) + "LoginScreen/Guest/Label"));
    const nlohmann::json& battle = played.dumps["battle.json"];
    EXPECT_EQ(battle["tutorial"]["shown"], false);
    EXPECT_EQ(battle["level"], 4);
    const nlohmann::json& closing = played.dumps["closing.json"];
    ASSERT_EQ(closing["level"], 4) << closing.dump(1);

    testing::ScriptedRun again =
        Launch("login-run-2", std::string("at 8 dump choices.json\n") + "at 8 click " + kPanel + "LoginScreen/Guest\n" +
                                  "at 8.5 dump continued.json\nat 8.6 quit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.dumps["choices.json"]["tutorial"]["shown"], false) << "the tutorial was finished";
    const nlohmann::json& continued = again.dumps["continued.json"];
    EXPECT_EQ(continued["login"]["onLogin"], true) << again.output;
    for (const char* key : {"level", "money", "diamond", "prestigePoints"})
        EXPECT_EQ(continued[key], closing[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(LocalSaving, LoginRunTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace ulvo
