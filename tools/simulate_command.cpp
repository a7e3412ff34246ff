// ulvo-tool simulate: plays the real game headless with a scripted player and reports the pacing.
#include <fstream>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "sim_report.h"
#include "simulation.h"
#include "tool_command.h"

namespace ulvo::tool {
namespace {

// Press and release take one frame each at 60 frames a second.
constexpr double MAX_TAPS_PER_SECOND = 30;
// One game day, 1440 minutes. Run length also bounds the tap script, which is built whole in
// memory with one line per tap.
constexpr double MAX_MINUTES = 24 * 60;

// The initial values here are what a run uses when an option is left out, so the defaults quoted
// in the help texts must change with them.
struct SimulateArgs {
    double minutes = 10;
    double tapsPerSecond = 5;
    std::vector<std::string> strategy{"greedy"};
    std::vector<std::string> compare;
    uint64_t seed = 1;
    bool skills = false, csv = false, json = false;
    std::string plot, replayScript;
};

// Closing before the test matters: buffered text may reach the disk only then, so a full disk
// shows up as a failed stream and not as a silently short file.
void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw ToolError(fmt::format("cannot write {}", file));
}

void RunSimulate(const SimulateArgs& a, const ToolContext& context) {
    // Written as a negated range so that NaN is refused too: every comparison with it is false.
    if (!(a.minutes > 0 && a.minutes <= MAX_MINUTES))
        throw ToolError(fmt::format("--minutes must be above 0 and at most {}", MAX_MINUTES));
    // Zero is allowed: TapScript then returns an empty script before it divides by the rate.
    if (!(a.tapsPerSecond >= 0 && a.tapsPerSecond <= MAX_TAPS_PER_SECOND))
        throw ToolError(fmt::format("--taps-per-second must be from 0 to {}", MAX_TAPS_PER_SECOND));
    if (a.csv && a.json) throw ToolError("give --csv or --json, not both");
    // The words of --strategy become one name for Parse: "prestige-at" and "40" give "prestige-at
    // 40". It stays first, ahead of the --compare names.
    std::vector<std::string> strategyNames{fmt::format("{}", fmt::join(a.strategy, " "))};
    strategyNames.insert(strategyNames.end(), a.compare.begin(), a.compare.end());
    if (!a.replayScript.empty() && strategyNames.size() > 1)
        throw ToolError("--replay-script takes one run, not --compare");
    std::vector<SimOptions> options;
    for (const std::string& strategyName : strategyNames) {
        SimOptions o;
        o.minutes = a.minutes;
        o.strategy = SimStrategy::Parse(strategyName);  // every strategy is checked before the first run
        // Filled by position, so the order must match the fields of SpendingHabits. Habits and
        // seed are the same for each run; only the strategy differs.
        o.habits = {a.tapsPerSecond, a.skills};
        o.seed = a.seed;
        options.push_back(o);
    }
    // The runs go one after another and all finish before anything is printed, so a run that
    // throws leaves no partial report.
    std::vector<SimRun> runs;
    for (const SimOptions& o : options) runs.push_back(Simulate(o, context));

    if (a.json) std::cout << SimJson(runs).dump(2) << "\n";
    else if (a.csv) std::cout << SimCsv(runs);
    else
        for (const SimRun& run : runs) {
            if (runs.size() > 1) std::cout << "strategy " << run.options.strategy.Name() << "\n";
            std::cout << SimTable(run);
        }
    // The files come after the report, so a failed write still leaves the report on standard
    // output.
    if (!a.plot.empty()) WritePlot(SimPlot(runs), a.plot);
    if (!a.replayScript.empty()) WriteText(a.replayScript, ReplayScript(runs.front()));
}

void AddSimulateCommand(CLI::App& app, ToolContext& context) {
    // The callback runs during parsing, after this function has returned. Its copy of the shared
    // pointer keeps alive the fields that the options write into.
    auto args = std::make_shared<SimulateArgs>();
    CLI::App* cmd =
        app.add_subcommand("simulate", "Play the game headless with a scripted player and report its pacing");
    cmd->add_option("--minutes", args->minutes, "Game minutes to play (default 10)");
    cmd->add_option("--taps-per-second", args->tapsPerSecond, "Taps on the monster per second, 0 to 30 (default 5)");
    cmd->add_option("--strategy", args->strategy,
                    "slash-only, greedy (default: the most damage per gold), heroes-first, prestige-at N, or player "
                    "(plays every part of the game as a good player does)")
        ->expected(1, 2);
    // Each value is a whole strategy name, unlike --strategy, whose words are joined. Without the
    // quotes, N would be parsed as a strategy of its own and refused.
    cmd->add_option("--compare", args->compare,
                    "Another strategy to play and show beside the first (repeatable; \"prestige-at N\" in quotes)");
    cmd->add_option("--seed", args->seed, "Seed of the random numbers (default 1)");
    cmd->add_flag("--skills", args->skills, "Learn the skills when affordable and fire them when ready");
    cmd->add_flag("--csv", args->csv, "The table as CSV, whole numbers in full decimal");
    cmd->add_flag("--json", args->json, "The whole run as JSON (rows, samples, moves, milestones)");
    cmd->add_option("--plot", args->plot, "Draw stage and damage over time to this PNG file");
    cmd->add_option("--replay-script", args->replayScript,
                    "Write the run as a scenario script for `ulvo --headless --debug --script`");
    cmd->callback([args, &context] { RunSimulate(*args, context); });
}

// Constructed before main runs, which is how main finds the command in the registry.
const CommandRegistration registration{"simulate", &AddSimulateCommand};

}  // namespace
}  // namespace ulvo::tool
