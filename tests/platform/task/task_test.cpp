// Staged tasks: ordering, the kinds of waits, the time scale, hosts that end them, broken delays
// and closing the scheduler with waiters pending.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/task/task_scheduler.h"

namespace ulvo {
namespace {

// Runs coroutine tasks on a component and steps the frame loop by hand, so waits end after a known
// number of frames and not by the real clock. Host adds nothing of its own; it is there to start
// tasks and to be switched off. The tasks append to a shared log, and its order shows when each
// one started, resumed or was ended. The last test uses a bare TaskScheduler and counts destroyed
// coroutine frames instead.
class Host : public Component {
    ULVO_COMPONENT(Host)
};
ULVO_REGISTER_COMPONENT(Host)

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1 / 60.0);
    }
    Scene scene;
    FrameLoop loop{scene};
    Host* host = nullptr;
    std::vector<std::string> log;
};

// The name is taken by value because the coroutine needs it after the caller's string is gone. The
// log is a reference and must outlive the task.
Task Record(std::vector<std::string>& log, std::string name, float seconds) {
    log.push_back(name + " starts");
    co_await WaitForSeconds(seconds);
    log.push_back(name + " ends");
}

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWaitThenByDueTime) {
    host->StartTask(Record(log, "slow", 0.5f));
    host->StartTask(Record(log, "fast", 0.1f));
    // No frame has run yet, so both lines come from StartTask itself.
    EXPECT_EQ(log, (std::vector<std::string>{"slow starts", "fast starts"}));
    // 60 frames make one second, past both waits; the shorter one ends first although it started
    // second.
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"slow starts", "fast starts", "fast ends", "slow ends"}));
}

TEST_F(TaskTest, WaitsForAnotherTaskAndItsNestedSteps) {
    // State is passed as parameters, not captured: parameters are kept in the coroutine frame,
    // whereas captures stay in the lambda object.
    auto outer = [](std::vector<std::string>& log) -> Task {
        co_await Record(log, "inner", 0.2f);
        log.push_back("outer resumes");
    };
    host->StartTask(outer(log));
    // Six frames are 0.1 s, half of the inner wait, so only its first line is there.
    Frames(6);
    EXPECT_EQ(log.size(), 1u);
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"inner starts", "inner ends", "outer resumes"}));
}

TEST_F(TaskTest, TimeScaleStopsGameWaitsButNotRealWaits) {
    auto real = [](std::vector<std::string>& log) -> Task {
        co_await WaitForSecondsRealtime(0.2f);
        log.push_back("real");
    };
    host->StartTask(Record(log, "game", 0.2f));
    host->StartTask(real(log));
    // The 30 frames that follow are 0.5 s of real time but no game time, so only the real wait
    // ends.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"game starts", "real"}));
    // Lets the game wait run its 0.2 s and also puts the static scale back for later tests.
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(log.back(), "game ends");
}

TEST_F(TaskTest, FixedStepWaitsFollowTheFiftyHertzClock) {
    int steps = 0;
    auto counter = [](int& steps) -> Task {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++steps;
        }
    };
    host->StartTask(counter(steps));
    Frames(60);  // one second at 60 frames per second
    // Steps of 0.02 s fit 50 times into a second, so some of the 60 frames bring no fixed step.
    EXPECT_EQ(steps, 50);
}

TEST_F(TaskTest, SwitchingTheObjectOffEndsTasksSwitchingTheComponentOffDoesNot) {
    host->StartTask(Record(log, "a", 0.1f));
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(log.back(), "a ends");
    host->SetEnabled(true);
    host->StartTask(Record(log, "b", 0.1f));
    host->gameObject()->SetActive(false);
    // Switching the object on again does not revive the task that was ended.
    host->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(log.back(), "b starts");
    EXPECT_EQ(host->RunningTaskCount(), 0u);
}

TEST_F(TaskTest, DestroyingTheHostFromInsideItsOwnTaskIsSafe) {
    auto selfDestruct = [](Host* h, std::vector<std::string>& log) -> Task {
        co_await NextFrame{};
        // The running code is not cut off here: it goes on to its next co_await, so the line below
        // is still logged, and is then never resumed.
        h->gameObject()->SetActive(false);  // ends this very task
        log.push_back("unreachable after the wait below");
        co_await NextFrame{};
        log.push_back("never");
    };
    host->StartTask(selfDestruct(host, log));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"unreachable after the wait below"}));
}

TEST_F(TaskTest, StoppedHandleAndWaitUntil) {
    bool flag = false;
    auto waiter = [](bool& flag, std::vector<std::string>& log) -> Task {
        co_await WaitUntil{[&flag] { return flag; }};
        log.push_back("flag seen");
    };
    TaskHandle stopped = host->StartTask(Record(log, "stopped", 0.1f));
    host->StartTask(waiter(flag, log));
    // The first part has already run, so its start line stays in the log, but the end line never
    // comes although ten frames exceed 0.1 s.
    stopped.Stop();
    Frames(10);
    flag = true;
    Frames(1);
    EXPECT_TRUE(stopped.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"stopped starts", "flag seen"}));
}

TEST_F(TaskTest, ABrokenDelayWaitsOneFrameAndHoldsUpNoOtherWait) {
    auto realWait = [](std::vector<std::string>& log, std::string name, float seconds) -> Task {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back(name);
    };
    // NaN compares false with every number, so a due time built from it could upset an ordering by
    // time. The three sound delays started after the broken ones would show that.
    for (float bad : {std::nanf(""), -1.0f, std::numeric_limits<float>::infinity()}) {
        log.clear();
        host->StartTask(Record(log, "bad", bad));
        host->StartTask(realWait(log, "bad real", bad));
        for (const char* name : {"a", "b", "c"}) host->StartTask(Record(log, name, 0.1f));
        Frames(1);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"bad starts", "a starts", "b starts", "c starts", "bad ends", "bad real"}))
            << bad;
        // Eleven frames in all are about 0.18 s, enough for the 0.1 s waits.
        Frames(10);
        EXPECT_EQ(log.back(), "c ends") << bad;
    }
}

// Counts the coroutine frames that were destroyed.
struct FrameGuard {
    int& destroyed;
    ~FrameGuard() { ++destroyed; }
};

Task WaitForever(int& destroyed) {
    // A local of the coroutine lives in its frame, so the loop that never returns still counts
    // once when the frame is destroyed.
    FrameGuard guard{destroyed};
    for (;;) co_await NextFrame{};
}

Task WaitFor(TaskHandle target, int& destroyed) {
    FrameGuard guard{destroyed};
    co_await target;
}

TEST(TaskSchedulerTest, ClosingWithChainsOfWaitersCancelsEveryTaskOnce) {
    // Cancelling the first task readies its waiters; cancelling those readies theirs while the
    // ready list is being walked.
    int destroyed = 0;
    constexpr int kChains = 40;
    {
        TaskScheduler scheduler;
        const TaskHandle root(scheduler.Start(WaitForever(destroyed)));
        for (int i = 0; i < kChains; ++i) {
            const TaskHandle middle(scheduler.Start(WaitFor(root, destroyed)));
            // The returned handle is dropped; the count of 0 below shows that the task lives on
            // without it.
            scheduler.Start(WaitFor(middle, destroyed));
        }
        EXPECT_EQ(destroyed, 0);
    }
    // One root and 40 pairs make 81. A leaked frame would leave the count lower, and one destroyed
    // twice would push it higher.
    EXPECT_EQ(destroyed, 1 + 2 * kChains);
}

}  // namespace
}  // namespace ulvo
