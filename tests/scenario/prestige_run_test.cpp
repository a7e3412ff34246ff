// A whole prestige played by script: reach stage 25, prestige, roll two artifacts, start again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Plays one long script through the game, then a second launch on the same data folder, and judges
// both only by the JSON dumps they leave. The script reaches stage 25 through debug commands,
// confirms the prestige window and rolls twice on the artifact page. Its steps are spaced by
// virtual time, so each click relies on the window opened by the one before. The last dump of the
// first run is the reference the second start is compared with.
constexpr const char* kMenu = "Game/MasterCanvas/GameMenu_20DecNEW";

// The dump's text of the label at this path under the game menu, or "" when it is not shown.
std::string Label(const nlohmann::json& dump, const std::string& path) {
    const std::string key = std::string(kMenu) + "/" + path;
    // The contains check comes first because indexing a const json object with a missing key is
    // undefined.
    return dump["texts"].contains(key) ? dump["texts"][key].get<std::string>() : "";
}

TEST(PrestigeRunTest, StageTwentyFivePrestigesRollsTwoArtifactsAndTheProfileRestartsThere) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-prestige-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // Stage 24's six monsters and its boss, each beaten once it is on screen.
    std::string script = "at 8 debug level 24\n";
    for (int i = 0; i < 7; ++i) script += fmt::format("at {:.1f} debug kill\n", 9.0 + 1.6 * i);
    // Stage 25's quest reward: the capsule tapped open, then its result put away.
    script += "at 21 dump stage25.json\n";
    for (int i = 0; i < 6; ++i)
        script += fmt::format("at {:.1f} click {}/MainModalWindow/GachaAnimation\n", 21.2 + 0.3 * i, kMenu);
    script += fmt::format(
        "at 23.8 click Game/MasterCanvas/Gacha_Result\n"  // past the result's tap guard
        "at 24 key p\n"
        "at 24.5 dump modal.json\n"
        "at 25 click {0}/MainModalWindow/PrestigeModal/Confirm\n"
        "at 26.5 click {0}/Menu/TabBar/TabArtifacts\n"
        "at 27 click {0}/Menu/Pages/ArtifactPage/Roll\n"
        "at 27.5 click {0}/Menu/Pages/ArtifactPage/Roll\n"
        "at 28 dump after.json\n"
        "at 28.1 quit\n",
        kMenu);
    testing::ScriptedRun run = testing::RunScript("prestige-1", script, "--debug", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.dumps["stage25.json"]["level"], 25) << run.output;

    const nlohmann::json& modal = run.dumps["modal.json"];
    EXPECT_EQ(Label(modal, "MainModalWindow/PrestigeModal/Before/Text"), "Before\nStage 0");
    EXPECT_EQ(Label(modal, "MainModalWindow/PrestigeModal/After/Text"), "After\nStage 25<color=green>(+25)</color>");
    EXPECT_EQ(Label(modal, "MainModalWindow/PrestigeModal/Reward"), "<color=yellow>4</color>\nPrestige Points");

    const nlohmann::json& after = run.dumps["after.json"];
    EXPECT_EQ(after["level"], 1);
    EXPECT_EQ(after["money"], "0");
    EXPECT_EQ(after["highestLevel"], 25);
    EXPECT_EQ(after["prestigePoints"], "1") << "4 points for stage 25, rolls of 1 and 2";
    ASSERT_EQ(after["artifacts"].size(), 2u) << after.dump(1);
    EXPECT_NE(after["artifacts"][0]["name"], after["artifacts"][1]["name"]);
    for (const nlohmann::json& a : after["artifacts"]) EXPECT_EQ(a["level"], 1);
    EXPECT_EQ(after["rollCost"], "3");
    EXPECT_EQ(Label(after, "Menu/Pages/ArtifactPage/Roll/Cost"), "Use 3 prestige points to get a new artifact");
    bool strengthened = false;
    for (const auto& [name, factor] : after["artifactFactors"].items())
        strengthened |= factor.get<float>() > (name == "criticalChance" ? 0.0f : 1.0f);
    EXPECT_TRUE(strengthened) << after["artifactFactors"].dump();

    testing::ScriptedRun again = testing::RunScript("prestige-2", "at 8 dump opening.json\nat 8.1 quit\n", "", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json& opening = again.dumps["opening.json"];
    for (const char* key : {"level", "money", "prestigePoints", "highestLevel"})
        EXPECT_EQ(opening[key], after[key]) << key;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
