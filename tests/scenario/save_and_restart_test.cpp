// Progress survives closing the game: play, close, start again.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

// Earns progress with plain taps and button clicks, closes the game, and starts it again on the
// same data folder. The dump at 41 s is taken just before quitting, and the second launch's first
// dump must agree with it.
constexpr const char* kSlashButton =
    "Game/MasterCanvas/GameMenu_20DecNEW/Menu/Pages/UlvoPage/Viewport/Content/SlashRow/Price";

TEST(SaveAndRestartTest, TheSecondStartContinuesWhereTheFirstClosed) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ulvo-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // Beat the first stage, buy slash levels with the gold, and close before any periodic save.
    std::string first;
    // Adding 0.1 over and over drifts slightly, and the two-decimal format rounds that away, so
    // the times read 8.00, 8.10, 8.20.
    for (double t = 8; t <= 30; t += 0.1) first += fmt::format("at {:.2f} tap 668 1280\n", t);
    // Five clicks, at 38, 38.5, 39, 39.5 and 40.
    for (double t = 38; t <= 40; t += 0.5) first += fmt::format("at {:.2f} click {}\n", t, kSlashButton);
    first += "at 41 dump closing.json\nat 41.1 quit\n";
    testing::ScriptedRun played = testing::RunScript("restart-1", first, "", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json& closing = played.dumps["closing.json"];
    // A fresh game starts at level 1, so without these two checks a lost save could pass the
    // comparisons below.
    ASSERT_GE(closing["level"].get<int>(), 2) << closing.dump(1);
    ASSERT_GT(closing["hero"]["slashMastery"].get<int>(), 1) << "a slash level was bought";

    testing::ScriptedRun again =
        testing::RunScript("restart-2", "at 8 dump opening.json\nat 8.1 quit\n", "--debug", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Save game detected"), std::string::npos) << again.output;
    const nlohmann::json& opening = again.dumps["opening.json"];
    for (const char* key : {"level", "money", "diamond", "prestigePoints"})
        EXPECT_EQ(opening[key], closing[key]) << key;
    EXPECT_EQ(opening["hero"]["slashMastery"], closing["hero"]["slashMastery"]);
    // Damage is compared besides the mastery, so the loaded level must also take effect on the
    // hero.
    EXPECT_EQ(opening["hero"]["damage"], closing["hero"]["damage"]);
    EXPECT_EQ(opening["skills"], closing["skills"]);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
