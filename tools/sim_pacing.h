// The pacing of a simulated run measured against the game's pacing targets (docs/balance.md).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulation.h"

namespace ulvo::tool {

// What the run measured; times in game seconds, holds and gaps in seconds.
struct Pacing {
    std::optional<double> firstPurchase;
    std::optional<double> stage25;
    // The longest time one stage was held (until it advanced or a prestige began a new run), among
    // the holds that began in the first hour and in the second; where the longest began.
    double longestHoldFirstHour = 0, longestHoldSecondHour = 0;
    int32_t longestHoldStage = 0;
    double longestHoldAt = 0;
    std::optional<double> firstPrestige;
    int prestiges = 0;
    // Each run's climb to stage 25, from its start (the first run from the first tap).
    std::vector<double> climbsTo25;
    int32_t bestStage = 0;
    std::optional<double> stage100;
    // Play time inside gaps of more than GAP_SECONDS without a purchase, as a share of play time,
    // and the longest gap.
    double gapShare = 0;
    double longestGap = 0;
    // Seconds during which the player held at least the price of the cheapest thing the points
    // buy, after it had shopped.
    double unspentPointSeconds = 0;

    static constexpr double GAP_SECONDS = 30;
};

// One pacing target: what it asks, what the run measured, and whether it is met.
struct PacingTarget {
    std::string target;
    std::string measured;
    bool met = false;
};

Pacing MeasurePacing(const SimRun& run);
std::vector<PacingTarget> PacingTargets(const Pacing& pacing, const SimRun& run);

}  // namespace ulvo::tool
