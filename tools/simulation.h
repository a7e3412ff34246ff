// ulvo-tool simulate: the real game played headless by a scripted player, and what it measured.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/big_integer.h"
#include "sim_strategy.h"
#include "tool_command.h"

namespace ulvo::tool {

struct SimOptions {
    double minutes = 10;
    SimStrategy strategy;
    SpendingHabits habits;
    uint64_t seed = 1;
    // Seconds of game time at which the player starts tapping and buying (start-up is done).
    double startSeconds = 8;
};

// The game as it stood at one moment.
struct SimSample {
    double time = 0;  // game seconds
    int32_t stage = 0;
    BigInteger gold;
    BigInteger tapDamage;  // one normal tap
    BigInteger heroDps;    // summoned heroes' damage per second over the last minute (or since the start)
    BigInteger prestigePoints;
    std::string mostBought;  // per-minute rows: the move made most often during that minute; "" for none
};

// The stage changed: the player advanced, or a prestige began a new run.
struct SimStageChange {
    double time = 0;
    int32_t stage = 0;
};

struct SimMove {
    double time = 0;
    std::string move;  // PlayerMove::Text()
};

struct SimRun {
    SimOptions options;
    std::vector<SimSample> minutes;      // one row at the end of each game minute
    std::vector<SimSample> samples;      // every SAMPLE_SECONDS, for the curves
    std::vector<SimMove> moves;          // every purchase, prestige and skill the player made, in order
    std::vector<SimStageChange> stages;  // the stage shown from each time on, from the first frame
    std::optional<double> firstUpgrade, stage25, firstPrestige;  // game seconds, when they happened
    // Seconds after its shopping rounds during which the player held enough prestige points for
    // the cheapest thing they buy.
    double unspentPointSeconds = 0;
    double wallSeconds = 0;
    int exitCode = 0;  // the game's

    static constexpr double SAMPLE_SECONDS = 10;
};

// Plays the game for options.minutes with a fresh profile in a private data folder; throws
// ToolError when the game cannot start (assets missing) or fails.
SimRun Simulate(const SimOptions& options, const ToolContext& context);

// The scenario script that plays the same run back in `ulvo --headless --debug`: the taps and,
// as "move" commands, the moves.
std::string ReplayScript(const SimRun& run);

}  // namespace ulvo::tool
