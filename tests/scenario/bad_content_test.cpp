// Content the game cannot play with is refused at start-up, by file and name, with exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scripted_run.h"

namespace ulvo {
namespace {

namespace fs = std::filesystem;

// Starts the game on damaged content and checks how it refuses it. SetUp copies the test assets to
// a temporary folder, a test breaks something in the copy, and Start runs the game against it and
// returns the exit code and output. The damage must be written before Start, since the run reads
// the files from disk.
class BadContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a folder;
        // leftovers under the same name are removed before copying.
        assets = fs::temp_directory_path() / ("ulvo-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::copy(ULVO_TEST_ASSETS, assets, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(assets); }

    testing::ScriptedRun Start() {
        // The quit command matters only when bad content is wrongly accepted: the run then still
        // ends, and the exit code check fails.
        return testing::RunScript("bad-content", "at 9 quit\n", "--assets '" + assets.string() + "'");
    }
    void EditScene(const std::function<void(nlohmann::json&)>& edit) {
        const fs::path file = assets / "Scenes" / "Game.tpl.json";
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing below.
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
        edit(scene);
        std::ofstream(file) << scene.dump(1);
    }

    fs::path assets;
};

TEST_F(BadContentTest, DefinitionProblemsStopTheGameBeforeTheSplashWithEveryProblemListed) {
    fs::remove(assets / "Generators" / "001_Hero.json");
    const fs::path vorel = assets / "VARNHeroScriptables" / "101_Vorel.json";
    nlohmann::json hero = nlohmann::json::parse(std::ifstream(vorel));
    // The file stays valid JSON; only the value falls outside the known rarities, so the message
    // has to come from the field check and not from the parser.
    hero["rarity"] = "Epic";
    std::ofstream(vorel) << hero.dump(1);
    testing::ScriptedRun run = Start();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("content error: " + (assets / "Generators").string() + ": missing generator \"Hero\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("content error: " + vorel.string() + ": field \"rarity\": \"Epic\" is not one of"),
              std::string::npos)
        << run.output;
    // A total of 2, one missing generator and one bad rarity, shows that checking goes on after
    // the first problem.
    EXPECT_NE(run.output.find("the content has 2 problem(s)"), std::string::npos) << run.output;
}

TEST_F(BadContentTest, NoMonsterTemplates) {
    // Only the entries are removed; the folder stays, so the case tested is an empty folder and
    // not a missing one.
    for (const auto& e : fs::directory_iterator(assets / "Prefabs" / "Enemies")) fs::remove(e.path());
    testing::ScriptedRun run = Start();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("Prefabs/Enemies: no monster template"), std::string::npos) << run.output;
}

TEST_F(BadContentTest, APoolTagDeclaredTwice) {
    // Appends a copy of the first pool, so its tag occurs twice while each entry is well formed by
    // itself.
    EditScene([](nlohmann::json& scene) {
        for (auto& node : scene["children"])
            if (node["name"] == "Managers")
                for (auto& c : node["components"])
                    if (c["type"] == "ResourceManager") c["pools"].push_back(c["pools"][0]);
    });
    testing::ScriptedRun run = Start();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("pool tag \"TextDamage\" is declared twice"), std::string::npos) << run.output;
}

TEST_F(BadContentTest, AHeroTemplateWhoseNameHoldsNoId) {
    // The copy has good contents; only the X where HN1 has its number makes it unusable.
    fs::copy_file(assets / "VARNHeroes" / "HN1.tpl.json", assets / "VARNHeroes" / "HNX.tpl.json");
    testing::ScriptedRun run = Start();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("VARNHeroes/HNX"), std::string::npos) << run.output;
}

TEST_F(BadContentTest, ALayoutWithoutItsComponentStopsStartUpOnTheLoadingScreenWhichSaysTheStep) {
    const fs::path htp = assets / "Prefabs" / "UI" / "HTP.tpl.json";
    nlohmann::json layout = nlohmann::json::parse(std::ifstream(htp));
    // Builds a new list without the HowToPlay component, leaving the rest of the layout as it was.
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& c : layout["components"])
        if (c["type"] != "HowToPlay") kept.push_back(c);
    layout["components"] = kept;
    std::ofstream(htp) << layout.dump(1);
    // Needs its own script: this failure comes after the loading screen is up and the game keeps
    // running there, so the state is dumped at 9 s and the script quits. Exit code 2 is therefore
    // not expected.
    testing::ScriptedRun run =
        testing::RunScript("bad-layout", "at 9 dump stuck.json\nat 9.1 quit\n", "--assets '" + assets.string() + "'");
    EXPECT_NE(run.output.find("start-up failed at step tutorial: HTP has no HowToPlay"), std::string::npos)
        << run.output;
    const nlohmann::json& stuck = run.dumps["stuck.json"];
    // Compares the whole object, so the step must be named and the start-up must count as failed
    // and not as done.
    EXPECT_EQ(stuck["startup"], (nlohmann::json{{"step", "tutorial"}, {"done", false}, {"failed", true}}));
    // The screen shows the step's wording for players, while the log above names it by its
    // identifier, tutorial.
    EXPECT_EQ(stuck["texts"]["Game/MasterCanvas/LoadingPanel/Progress/Failure"], "Start-up failed: Writing the guide");
}

}  // namespace
}  // namespace ulvo
