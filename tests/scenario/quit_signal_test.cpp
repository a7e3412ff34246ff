// SIGTERM, SIGINT and SIGHUP end a headless run as closing the window ends a played one: the
// progress is saved and the game exits at once, not when its script would have ended.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "persistence/nrbf_reader.h"
#include "scripted_run.h"

namespace ulvo {
namespace {

using namespace std::chrono_literals;

TEST(QuitSignalTest, EachQuitSignalSavesAndEndsTheRunWithinASecond) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("ulvo-quit-signal-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // Stage 40 from 8.5 s, long before the first periodic save; the script would play for an hour.
        const pid_t game = testing::StartScriptInBackground(
            dir, dir / "data", "at 8.5 debug level 40\nat 9 dump started.json\nat 3600 quit\n");
        ASSERT_GT(game, 0);
        ASSERT_TRUE(testing::WaitForFile(dir / "started.json")) << testing::ReadWholeFile(dir / "output.txt");

        const auto sent = std::chrono::steady_clock::now();
        ::kill(game, signal);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(game, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - sent < 20s)
            std::this_thread::sleep_for(5ms);
        const auto took = std::chrono::steady_clock::now() - sent;
        if (ended == 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
        }
        EXPECT_LT(took, 1s) << testing::ReadWholeFile(dir / "output.txt");
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << testing::ReadWholeFile(dir / "output.txt");
        const NrbfReadResult saved = NrbfReader::Read(testing::ReadWholeFile(dir / "data" / "saves" / "SAVEDATA.save"));
        ASSERT_TRUE(saved) << saved.error;
        EXPECT_EQ(saved.profile->currentLevel, 40) << "the progress since the last save is kept";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace ulvo
