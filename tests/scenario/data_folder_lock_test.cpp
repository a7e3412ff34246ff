// One game per data folder: a second ulvo on a folder in use says so and exits 1, touching nothing,
// while the first plays on; only the game that holds the folder sweeps its debris.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "persistence/nrbf_reader.h"
#include "scripted_run.h"

namespace ulvo {
namespace {

using namespace std::chrono_literals;

TEST(DataFolderLockTest, ASecondGameOnTheSameDataFolderExitsOneAndTheFirstPlaysOn) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ulvo-folder-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directories(data / "saves");
    std::ofstream(data / "saves" / ".SAVEDATA.save.Stale1") << "left by a writer killed long ago";

    const pid_t first =
        testing::StartScriptInBackground(root / "first", data,
                                         "at 8.5 debug level 5\nat 8.5 debug gold 1000\nat 9 dump started.json\n"
                                         "at 3600 quit\n");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(testing::WaitForFile(root / "first" / "started.json"))
        << testing::ReadWholeFile(root / "first" / "output.txt");
    EXPECT_FALSE(std::filesystem::exists(data / "saves" / ".SAVEDATA.save.Stale1"))
        << "swept by the game that holds it";
    // A save of the first game in flight, as the second starts.
    std::ofstream(data / "saves" / ".SAVEDATA.save.Flight") << "being written";

    const testing::ScriptedRun second =
        testing::RunScript("folder-lock-second", "at 9 dump state.json\nat 9.1 quit\n", "", data);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("the data folder " + data.string() + " is in use by another ulvo"), std::string::npos)
        << second.output;
    EXPECT_TRUE(second.dumps.empty()) << "the second game never started";
    EXPECT_TRUE(std::filesystem::exists(data / "saves" / ".SAVEDATA.save.Flight")) << "the other game's file stays";

    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << testing::ReadWholeFile(root / "first" / "output.txt");
    const NrbfReadResult saved = NrbfReader::Read(testing::ReadWholeFile(data / "saves" / "SAVEDATA.save"));
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.profile->currentLevel, 5);
    EXPECT_EQ(saved.profile->money, "1000");

    // With the first game gone, the folder is free again.
    const testing::ScriptedRun third =
        testing::RunScript("folder-lock-third", "at 9 dump state.json\nat 9.1 quit\n", "", data);
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(third.dumps.at("state.json")["level"], 5);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ulvo
