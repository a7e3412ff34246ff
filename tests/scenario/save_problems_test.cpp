// The save is never lost and the player is always told: damaged saves are kept aside and the
// game starts fresh at once; where no save can be written, the game says so and exits non-zero.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "numbers/game_formulas.h"
#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "scripted_run.h"

namespace ulvo {
namespace {

constexpr const char* kLookAndQuit = "at 8 dump state.json\nat 8.1 quit\n";

std::filesystem::path FreshFolder(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulvo-save-problems-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "saves");
    return dir;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The visible text that starts with prefix, or "".
std::string TextStartingWith(const nlohmann::json& dump, const std::string& prefix) {
    for (const auto& [path, text] : dump["texts"].items()) {
        if (text.is_string() && text.get<std::string>().rfind(prefix, 0) == 0) return text.get<std::string>();
    }
    return "";
}

TEST(SaveProblemsTest, WhereNoSaveCanBeWrittenThePlayerIsToldAndTheExitCodeSaysSo) {
    const std::filesystem::path root = FreshFolder("unwritable");
    std::ofstream(root / "a-file") << "not a folder";
    std::filesystem::create_directories(root / "folder-save" / "saves" / "SAVEDATA.save" / "inside");
    const struct {
        const char* what;
        std::filesystem::path dataDir;
    } cases[] = {
        {"the data folder is a file", root / "a-file"},
        {"the save is a folder", root / "folder-save"},
        {"the data folder cannot hold folders", "/proc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::ScriptedRun run = testing::RunScript("unwritable", kLookAndQuit, "", c.dataDir);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(
            run.output.find("Cannot save the progress to " + (c.dataDir / "saves" / "SAVEDATA.save").string() + ": "),
            std::string::npos)
            << run.output;
        ASSERT_TRUE(run.dumps.count("state.json")) << run.output;
        EXPECT_NE(TextStartingWith(run.dumps.at("state.json"), "Progress cannot be saved: "), "") << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_directory(root / "folder-save" / "saves" / "SAVEDATA.save" / "inside"));
    std::filesystem::remove_all(root);
}

// A save too large to read, or with a level the formulas would compute for ever (such a save
// once hung the game for minutes), is kept aside whole and the game starts a fresh one at once.
TEST(SaveProblemsTest, ADamagedSaveIsKeptAsideAndAFreshGameStartsAtOnce) {
    PlayerProfile endlessStage;
    endlessStage.currentLevel = INT_MAX;
    endlessStage.money = "123456789";
    PlayerProfile endlessLuck;
    endlessLuck.heroLuck = INT_MAX;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"too large to read", std::string(17 * 1024 * 1024, 'x')},
        {"stage 2^31 - 1", NrbfWriter::Write(endlessStage)},
        {"luck mastery 2^31 - 1", NrbfWriter::Write(endlessLuck)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path data = FreshFolder("damaged");
        const std::filesystem::path save = data / "saves" / "SAVEDATA.save";
        std::ofstream(save, std::ios::binary) << c.bytes;
        std::ofstream(save.string() + ".bad") << "an earlier damaged save";

        const auto start = std::chrono::steady_clock::now();
        const testing::ScriptedRun run = testing::RunScript("damaged", kLookAndQuit, "", data);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_LT(took, std::chrono::seconds(20)) << "eight virtual seconds play in well under a second";
        EXPECT_EQ(ReadFile(save.string() + ".bad"), "an earlier damaged save");
        EXPECT_EQ(ReadFile(save.string() + ".bad.1"), c.bytes) << "the damaged save is kept whole";
        ASSERT_TRUE(run.dumps.count("state.json")) << run.output;
        const nlohmann::json& state = run.dumps.at("state.json");
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["hero"]["luckMastery"], 0);
        EXPECT_NE(TextStartingWith(state, "The save could not be read ("), "") << run.output;
        const NrbfReadResult written = NrbfReader::Read(ReadFile(save));
        ASSERT_TRUE(written) << written.error;
        EXPECT_EQ(written.profile->currentLevel, 1) << "the save on quit holds the fresh game";
        std::filesystem::remove_all(data);
    }
}

TEST(SaveProblemsTest, TheFirstMonsterAfterLoadingBelongsToTheLoadedStage) {
    const std::filesystem::path data = FreshFolder("first-monster");
    PlayerProfile stage300;
    stage300.currentLevel = 300;
    std::ofstream(data / "saves" / "SAVEDATA.save", std::ios::binary) << NrbfWriter::Write(stage300);
    const testing::ScriptedRun run = testing::RunScript("first-monster", kLookAndQuit, "", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& state = run.dumps.at("state.json");
    EXPECT_EQ(state["level"], 300);
    EXPECT_EQ(state["enemy"]["maxHealth"], GameFormulas::GetEnemyHealth(300, false).ToString());
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
