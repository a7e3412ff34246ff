// Quitting while the game starts: at every frame of start-up the scene tears down cleanly, and the
// program quit by its script during start-up exits 0.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/ads/advert_worker.h"
#include "scripted_run.h"
#include "support/game_harness.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace ulvo {
namespace {

// Every file under dir with its size and time of last change, to see that nothing wrote there.
std::string FolderState(const std::filesystem::path& dir) {
    std::ostringstream state;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
        state << entry.path().string();
        if (entry.is_regular_file())
            state << " " << entry.file_size() << " " << entry.last_write_time().time_since_epoch().count();
        state << "\n";
    }
    return state.str();
}

// The child's exit code when the leak checker found memory that nothing reaches any more.
constexpr int kLeaksFound = 3;

// How a child ended, by its wait status: "" for a clean exit.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return "the child was ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == kLeaksFound) return "the child left memory unreachable";
    if (WEXITSTATUS(status) != 0) return "the child exited with " + std::to_string(WEXITSTATUS(status));
    return "";
}

// Everything written to the file.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// Closes the game as the program would quit at this frame, in a child process that is a copy of
// this one, so that the game plays on here: "" when the child closed the scene cleanly (and, under
// the leak checker, left nothing unreachable), otherwise how it ended and what it printed.
std::string TearDownInAChild(testing::GameHarness& harness) {
    // A copy has only the calling thread, so no other thread may hold a lock at the fork (the
    // allocator's, its own): the advert worker, past its start-up, idles on its condition.
    AdvertWorker::Shared().WaitIdle();
    std::FILE* output = std::tmpfile();
    if (!output) return "no file for the child's output";
    const pid_t child = ::fork();
    if (child < 0) {
        std::fclose(output);
        return "fork failed";
    }
    if (child == 0) {
        ::dup2(::fileno(output), STDERR_FILENO);
        harness.CloseScene();
        int leaks = 0;
#ifdef __SANITIZE_ADDRESS__
        leaks = __lsan_do_recoverable_leak_check();
#endif
        std::_Exit(leaks ? kLeaksFound : 0);  // no exit handlers: they belong to this process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string ended = HowItEnded(status);
    if (!ended.empty()) ended += ":\n" + ReadAll(output);
    std::fclose(output);
    return ended;
}

TEST(QuitDuringStartUpTest, TearingDownAtEveryFrameOfStartUpIsClean) {
    // One start-up, torn down in a copy at each quit point: linear in the frames of start-up.
    // The splash is one long wait, so a frame in ten of it is enough; from its end (where loading
    // starts tasks that wait on one another) every frame counts.
    constexpr int kSplashFrames = 5 * 60;
    AdvertWorker::Shared().Post([] {});  // the worker starts now, not as the first copy is made
    testing::GameHarness harness("quit-sweep");
    TemplateRef game = harness.templates.Load("Scenes/Game");
    ASSERT_TRUE(game);
    game->Instantiate();
    for (int played = 0;; ++played) {
        if (played % 10 == 0 || played >= kSplashFrames - 10) {
            const std::string before = FolderState(harness.dataDir);
            const std::string problem = TearDownInAChild(harness);
            EXPECT_TRUE(problem.empty()) << "quit after " << played << " frames: " << problem;
            ASSERT_EQ(FolderState(harness.dataDir), before) << "closing wrote to the data folder";
        }
        if (harness.Started()) break;
        ASSERT_LT(played, 60 * 30) << "start-up did not finish\n" << harness.Log();
        harness.Frame();
    }
}

TEST(QuitDuringStartUpTest, TheProgramQuitDuringStartUpExitsCleanly) {
    for (const char* quitAt : {"5.4", "6", "6.5"}) {
        const testing::ScriptedRun run = testing::RunScript("quit-start-up", std::string("at ") + quitAt + " quit\n");
        EXPECT_EQ(run.exitCode, 0) << "quit at " << quitAt << "\n" << run.output;
    }
}

}  // namespace
}  // namespace ulvo
