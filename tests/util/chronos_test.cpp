// The delayed-action host: one host, its start notes, game time versus real time, none without a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/core/platform_log.h"
#include "platform/core/time.h"
#include "util/chronos.h"

namespace ulvo {
namespace {

// Requests delayed actions and runs frames to see when they fire, with log lines collected through
// a replaced sink. The fixture supplies the scene that hosts the actions and puts the global
// clock, sink and scene back afterwards. The tests at the end run without the fixture and differ
// by build: a logged refusal with NDEBUG, an assertion otherwise.
class ChronosTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        // This flag is static and outlives a test, so it is reset to let each one see the first
        // start.
        Chronos::chronosInit = false;
        previous = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        // The installed sink writes into a member of the fixture, so it must be gone before the
        // fixture is.
        PlatformLog::SetSink(previous);
        Time::SetTimeScale(1);
        Scene::SetActive(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1 / 60.0);
    }
    Scene scene;
    FrameLoop loop{scene};
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};

TEST_F(ChronosTest, FirstRequestCreatesOneHostAndLogsOnce) {
    int runs = 0;
    Chronos::WaitOnSecond([&] { ++runs; }, 0.1f);
    Chronos::WaitOnSecond([&] { ++runs; }, 0.2f);
    EXPECT_EQ(scene.Root()->childCount(), 1u);
    EXPECT_EQ(scene.Root()->GetChild(0)->name, "[UTILITY]Chronos");
    // Thirty frames are half a second, past both the 0.1 and the 0.2 second delay.
    Frames(30);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"[L >> CHRONOS >> UTILITY]: Chronos usage detected!!",
                                               "[L >> CHRONOS >> UTILITY]: Chronos Init...",
                                               "[L >> CHRONOS >> UTILITY]: Chronos Init Done!"}));
    EXPECT_TRUE(Chronos::chronosInit);
}

TEST_F(ChronosTest, StoppedGameClockHoldsGameDelaysOnly) {
    bool game = false, real = false;
    Chronos::WaitOnSecond([&] { game = true; }, 0.1f);
    Chronos::WaitOnRealtimeSecond([&] { real = true; }, 0.1f);
    Time::SetTimeScale(0);
    // Twenty frames are a third of a second of real time, but no game time while the scale is 0.
    Frames(20);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    Frames(20);
    EXPECT_TRUE(game);
}

// Outside the fixture: no scene is active.
#ifdef NDEBUG

TEST(ChronosNoSceneTest, WithoutAnActiveSceneNothingIsHostedAndEachRequestIsLogged) {
    std::vector<std::string> lines;
    const PlatformLog::Sink previous =
        PlatformLog::SetSink([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    bool ran = false;
    Chronos::WaitOnSecond([&] { ran = true; }, 0.1f);
    Chronos::WaitOnRealtimeSecond([&] { ran = true; }, 0.1f);
    // The sink refers to a local vector, so it is taken out before the ASSERT below can leave the
    // test early.
    PlatformLog::SetSink(previous);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Chronos::instance(), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_NE(line.find("needs an active scene"), std::string::npos) << line;
}

#else

TEST(ChronosNoSceneDeathTest, WithoutAnActiveSceneDebugBuildsStopAtTheAssertion) {
    EXPECT_DEATH(Chronos::WaitOnSecond([] {}, 0.1f), "needs an active scene");
}

#endif

}  // namespace
}  // namespace ulvo
