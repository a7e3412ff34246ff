// Frame times of the in-process game, for the benchmarks that hold a task to the frame budget.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/task/task.h"
#include "support/game_harness.h"

namespace ulvo::bench {

// The length of one frame of game, in milliseconds.
inline double FrameMs(testing::GameHarness& game) {
    const auto start = std::chrono::steady_clock::now();
    game.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of frames ordinary frames: the baseline the task's frames are compared with.
inline double MedianFrameMs(testing::GameHarness& game, int frames = 120) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) times.push_back(FrameMs(game));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Plays frames until the task ends; the longest of them.
inline double LongestFrameUntilDone(testing::GameHarness& game, const TaskHandle& running) {
    double longest = 0;
    while (!running.IsDone()) longest = std::max(longest, FrameMs(game));
    return longest;
}

}  // namespace ulvo::bench
