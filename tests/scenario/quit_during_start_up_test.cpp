// Quitting while the game starts: at every frame of start-up the scene tears down cleanly, and the
// program quit by its script during start-up exits 0.
#include <gtest/gtest.h>

#include <string>

#include "scripted_run.h"
#include "support/game_harness.h"

namespace ulvo {
namespace {

// Instantiates the game scene and plays frames until start-up has finished or frames ran out;
// the number of frames played.
int PlayStartUp(testing::GameHarness& harness, int frames) {
    TemplateRef game = harness.templates.Load("Scenes/Game");
    if (!game) return -1;
    game->Instantiate();
    int played = 0;
    while (played < frames && !harness.Started()) {
        harness.Frame();
        ++played;
    }
    return played;
}

TEST(QuitDuringStartUpTest, TearingDownAtEveryFrameOfStartUpIsClean) {
    int startUpFrames = 0;
    {
        testing::GameHarness harness("quit-sweep-length");
        startUpFrames = PlayStartUp(harness, 60 * 30);
        ASSERT_TRUE(harness.Started()) << harness.Log();
    }
    // The splash is one long wait, so a frame in ten of it is enough; from its end (where loading
    // starts tasks that wait on one another) every frame counts.
    constexpr int kSplashFrames = 5 * 60;
    for (int quitAt = 0; quitAt <= startUpFrames; quitAt += (quitAt < kSplashFrames - 10 ? 10 : 1)) {
        testing::GameHarness harness("quit-sweep");
        ASSERT_EQ(PlayStartUp(harness, quitAt), quitAt);
        // The harness closes like the program: objects first, then the scene and its tasks.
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
