// OffFrameWorker: jobs handed back at a frame's end, at a fixed frame in a repeatable run.
#include "platform/core/off_frame_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/frame_stats.h"

namespace ulvo {
namespace {

TEST(OffFrameWorkerTest, ARepeatableRunHandsEachJobBackAtItsFrameWhateverItsSpeed) {
    OffFrameWorker worker(true);
    std::atomic<bool> release{false};
    int fast = 0, slow = 0;
    auto quick = worker.Post([&] { fast = 1; });
    // A slow job: the frame it is due in waits for it.
    auto late = worker.Post([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        slow = 2;
    });
    for (uint64_t frame = 1; frame < OffFrameWorker::HAND_BACK_FRAMES; ++frame) {
        worker.EndOfFrame();
        ASSERT_FALSE(quick->Done()) << "frame " << frame;
        ASSERT_FALSE(late->Done());
    }
    std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    }).detach();
    FrameStats stats;
    FrameStats::Install(&stats);
    worker.EndOfFrame();
    FrameStats::Install(nullptr);
    EXPECT_TRUE(quick->Done());
    EXPECT_TRUE(late->Done());
    EXPECT_EQ(fast + slow, 3);
    // The wait for the slow job is noted, to be left out of the frame's time.
    EXPECT_GE(stats.ToJson()["waits"]["totalMs"].get<double>(), 15);
}

TEST(OffFrameWorkerTest, APlayedRunHandsJobsBackAtTheFirstFrameEndAfterTheyFinish) {
    OffFrameWorker worker(false);
    std::atomic<bool> ran{false};
    auto job = worker.Post([&] { ran = true; });
    while (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker marks it finished
    EXPECT_FALSE(job->Done());                                  // not before a frame's end
    worker.EndOfFrame();
    EXPECT_TRUE(job->Done());
}

TEST(OffFrameWorkerTest, ClosingWithJobsQueuedEndsWithoutRunningThem) {
    std::atomic<int> ran{0};
    {
        OffFrameWorker worker(false);
        worker.Post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++ran;
        });
        for (int i = 0; i < 10; ++i) worker.Post([&] { ++ran; });
    }
    EXPECT_LE(ran.load(), 1);
}

}  // namespace
}  // namespace ulvo
