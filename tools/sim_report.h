// What ulvo-tool simulate prints and draws from its runs: the table, CSV, JSON and the plot.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "curve_plot.h"
#include "simulation.h"

namespace ulvo::tool {

// Per game minute: stage, gold, tap damage, hero damage per second, prestige points and the
// upgrade bought most, amounts in the game's short form; then the milestones and the speed.
std::string SimTable(const SimRun& run);
// The same rows with whole numbers in full decimal and a header; the strategy in the first column.
std::string SimCsv(const std::vector<SimRun>& runs);
// Everything about the runs: options, rows, samples, moves, milestones, wall time.
nlohmann::json SimJson(const std::vector<SimRun>& runs);
// Stage, tap damage and hero damage per second over time, one colour per run.
Plot SimPlot(const std::vector<SimRun>& runs);

}  // namespace ulvo::tool
