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

// Changes nothing in the game, so the dump shows what loading gave; the quit then makes the game
// save.
constexpr const char* kLookAndQuit = "at 8 dump state.json\nat 8.1 quit\n";

// The name keeps the tests of one process apart, and the process id keeps processes apart. The
// saves folder is created here because the tests put files into it before the game runs, and an
// ofstream creates no folders.
std::filesystem::path FreshFolder(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulvo-save-problems-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "saves");
    return dir;
}

// Each case blocks the save in a different place, and each must show in three ways: the exit code,
// the program's output and a label on screen.
TEST(SaveProblemsTest, WhereNoSaveCanBeWrittenThePlayerIsToldAndTheExitCodeSaysSo) {
    const std::filesystem::path root = FreshFolder("unwritable");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts. No saves folder can be made beneath a plain file.
    std::ofstream(root / "a-file") << "not a folder";
    // The folder inside keeps the one at the save's path from being empty, so neither a rename
    // over it nor a plain remove can clear the way for a save.
    std::filesystem::create_directories(root / "folder-save" / "saves" / "SAVEDATA.save" / "inside");
    // The kernel refuses new folders in /proc even to root, so the last case also holds where the
    // tests run with full rights, as in a container.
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
        // The text is matched up to the colon only, as the reason after it differs from case to
        // case.
        EXPECT_NE(
            run.output.find("Cannot save the progress to " + (c.dataDir / "saves" / "SAVEDATA.save").string() + ": "),
            std::string::npos)
            << run.output;
        // The dump shows that the game played on to the end of its script although it could not
        // save.
        ASSERT_TRUE(run.dumps.count("state.json")) << run.output;
        EXPECT_NE(testing::VisibleTextStartingWith(run.dumps.at("state.json"), "Progress cannot be saved: "), "")
            << run.output;
    }
    // What stood in the save's place must still be there: the game may not delete it to make room.
    EXPECT_TRUE(std::filesystem::is_directory(root / "folder-save" / "saves" / "SAVEDATA.save" / "inside"));
    std::filesystem::remove_all(root);
}

// A save too large to read is kept aside whole and the game starts a fresh one at once.
TEST(SaveProblemsTest, AnUnreadableSaveIsKeptAsideAndAFreshGameStartsAtOnce) {
    const std::filesystem::path data = FreshFolder("damaged");
    const std::filesystem::path save = data / "saves" / "SAVEDATA.save";
    // 17 MiB, or 17,825,792 bytes, which is more than the game accepts as a save.
    const std::string bytes(17 * 1024 * 1024, 'x');
    std::ofstream(save, std::ios::binary) << bytes;
    // With the name .bad already taken, the game has to pick the next one, .bad.1. Both files are
    // checked below, so overwriting the earlier copy fails the test.
    std::ofstream(save.string() + ".bad") << "an earlier damaged save";

    const testing::ScriptedRun run = testing::RunScript("damaged", kLookAndQuit, "", data);
    // Unlike a save that cannot be written, a damaged one that was put aside still ends in exit
    // code 0.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testing::ReadWholeFile(save.string() + ".bad"), "an earlier damaged save");
    EXPECT_EQ(testing::ReadWholeFile(save.string() + ".bad.1"), bytes) << "the damaged save is kept whole";
    ASSERT_TRUE(run.dumps.count("state.json")) << run.output;
    const nlohmann::json& state = run.dumps.at("state.json");
    EXPECT_EQ(state["level"], 1);
    EXPECT_NE(testing::VisibleTextStartingWith(state, "The save could not be read ("), "") << run.output;
    // Reading the file back shows that the fresh game took over the usual path, and that it is a
    // whole save again.
    const NrbfReadResult written = NrbfReader::Read(testing::ReadWholeFile(save));
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(written.profile->currentLevel, 1) << "the save on quit holds the fresh game";
    std::filesystem::remove_all(data);
}

// One level out of its bounds (a level the formulas would compute for ever once hung the game for
// minutes; a flipped bit gives one) resets that level alone: the stage, gold, heroes and artifacts
// stay, the player is told which field starts afresh, and the file is kept aside.
TEST(SaveProblemsTest, ASaveWithOneLevelOutOfBoundsKeepsEverythingElse) {
    const std::filesystem::path data = FreshFolder("one-bad-level");
    const std::filesystem::path save = data / "saves" / "SAVEDATA.save";
    // A real run makes the save, so everything but the one field changed below is as the game
    // writes it.
    const testing::ScriptedRun played = testing::RunScript("one-bad-level-1",
                                                           "at 8 debug level 40\n"
                                                           "at 8 debug gold 123456789\n"
                                                           "at 8 debug shards 1 Normal 10\n"
                                                           "at 8 debug artifact S 1 3\n"
                                                           "at 8.5 dump closing.json\n"
                                                           "at 8.6 quit\n",
                                                           "--debug", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    NrbfReadResult saved = NrbfReader::Read(testing::ReadWholeFile(save));
    ASSERT_TRUE(saved) << saved.error;
    // The save is read, changed in this single field and written again, so the file stays well
    // formed and only the level's value is out of bounds. The dump shows this field as
    // luckMastery.
    saved.profile->heroLuck = INT_MAX;
    const std::string bytes = NrbfWriter::Write(*saved.profile);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << bytes;

    // The limit covers the whole second run, from starting the program to its exit.
    const auto start = std::chrono::steady_clock::now();
    const testing::ScriptedRun run = testing::RunScript("one-bad-level-2", kLookAndQuit, "--debug", data);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "no level is computed for ever";
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dumps.count("state.json")) << run.output;
    const nlohmann::json& state = run.dumps.at("state.json");
    const nlohmann::json& closing = played.dumps.at("closing.json");
    // The damaged level falls back to 0, while the keys compared next must equal the first run's
    // closing dump.
    EXPECT_EQ(state["hero"]["luckMastery"], 0);
    for (const char* key : {"level", "money", "heroes", "artifacts"}) EXPECT_EQ(state[key], closing[key]) << key;
    // The whole message is compared, not just its beginning, so a second field reset along with
    // heroLuck would fail here.
    EXPECT_EQ(testing::VisibleTextStartingWith(state, "Part of the save was damaged: "),
              "Part of the save was damaged: heroLuck starts afresh and the rest is restored. The save was kept "
              "as SAVEDATA.save.bad.")
        << run.output;
    // The kept file is the save as it was found, with the level still out of bounds, and not the
    // repaired one. In a fresh folder the name .bad is free, so no number is added.
    EXPECT_EQ(testing::ReadWholeFile(save.string() + ".bad"), bytes);
    std::filesystem::remove_all(data);
}

TEST(SaveProblemsTest, TheFirstMonsterAfterLoadingBelongsToTheLoadedStage) {
    const std::filesystem::path data = FreshFolder("first-monster");
    // The profile is written directly rather than played; all but the stage keeps its default
    // value.
    PlayerProfile stage300;
    stage300.currentLevel = 300;
    std::ofstream(data / "saves" / "SAVEDATA.save", std::ios::binary) << NrbfWriter::Write(stage300);
    const testing::ScriptedRun run = testing::RunScript("first-monster", kLookAndQuit, "", data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& state = run.dumps.at("state.json");
    EXPECT_EQ(state["level"], 300);
    // A monster made before the save was loaded would have the health of stage 1. The expected
    // value comes from the game's own formula, so the test follows changes in balance.
    EXPECT_EQ(state["enemy"]["maxHealth"], GameFormulas::GetEnemyHealth(300, false).ToString());
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ulvo
