/*
 * Turns finished simulation runs into text, CSV, JSON and plot data, returning the result and
 * leaving printing or drawing to the caller. The table covers a single run, while the other three
 * take a list and keep its order. Table, CSV and the JSON rows come from the per-minute samples;
 * the curves come from the separate list of samples. Table and JSON both measure the pacing anew
 * from the run, so their verdicts agree.
 */
#include "sim_report.h"

#include <cmath>

#include <fmt/format.h>

#include "log_scale.h"
#include "numbers/big_int_postfix.h"
#include "sim_pacing.h"

namespace ulvo::tool {
namespace {

// Cuts to whole seconds, so 125.9 reads 2:05; the small addition saves a time that rounding left a
// hair below the next second.
std::string Clock(double seconds) {
    const auto whole = static_cast<long>(std::floor(seconds + 1e-6));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string Milestone(const std::optional<double>& seconds) { return seconds ? Clock(*seconds) : "not reached"; }

// A milestone that was not reached becomes JSON null, so its key is still present and cannot be
// mistaken for a time of 0.
nlohmann::json Optional(const std::optional<double>& seconds) {
    return seconds ? nlohmann::json(*seconds) : nlohmann::json();
}

// Amounts are written as decimal strings because they can outgrow what a JSON number holds
// exactly. With row set, the entry also names the upgrade bought most, which the plain samples go
// without.
nlohmann::json SampleJson(const SimSample& s, bool row) {
    nlohmann::json j{{"time", s.time},
                     {"stage", s.stage},
                     {"gold", s.gold.ToString()},
                     {"tapDamage", s.tapDamage.ToString()},
                     {"heroDps", s.heroDps.ToString()},
                     {"prestigePoints", s.prestigePoints.ToString()}};
    if (row) j["mostBought"] = s.mostBought;
    return j;
}

nlohmann::json PacingJson(const SimRun& run) {
    const Pacing p = MeasurePacing(run);
    nlohmann::json j{{"firstPurchase", Optional(p.firstPurchase)},
                     {"stage25", Optional(p.stage25)},
                     {"longestHoldFirstHour", p.longestHoldFirstHour},
                     {"longestHoldSecondHour", p.longestHoldSecondHour},
                     {"longestHoldStage", p.longestHoldStage},
                     {"longestHoldAt", p.longestHoldAt},
                     {"firstPrestige", Optional(p.firstPrestige)},
                     {"prestiges", p.prestiges},
                     {"climbsTo25", p.climbsTo25},
                     {"bestStage", p.bestStage},
                     {"stage100", Optional(p.stage100)},
                     {"gapShare", p.gapShare},
                     {"longestGap", p.longestGap},
                     {"unspentPointSeconds", p.unspentPointSeconds}};
    j["targets"] = nlohmann::json::array();
    // Starts true and falls with the first target missed. Targets that PacingTargets leaves out
    // for a short run have no say in it.
    bool all = true;
    for (const PacingTarget& t : PacingTargets(p, run)) {
        j["targets"].push_back({{"target", t.target}, {"measured", t.measured}, {"met", t.met}});
        all = all && t.met;
    }
    j["allTargetsMet"] = all;
    return j;
}

// The label for CSV rows and plot curves, such as "greedy +skills". Runs that differ just in seed
// or tap rate share the same label.
std::string RunName(const SimRun& run) {
    std::string name = run.options.strategy.Name();
    if (run.options.habits.skills) name += " +skills";
    return name;
}

}  // namespace

std::string SimTable(const SimRun& run) {
    std::string out = fmt::format("{:>6} {:>6} {:>10} {:>10} {:>10} {:>9}  {}\n", "minute", "stage", "gold", "tap dmg",
                                  "hero dps", "prestige", "bought most");
    for (const SimSample& s : run.minutes) {
        // The widths repeat those of the header above, so a change to one must be made in both.
        // The sample time is rounded to the nearest minute: 119.9 s shows as 2.
        out += fmt::format("{:>6} {:>6} {:>10} {:>10} {:>10} {:>9}  {}\n", std::lround(s.time / 60), s.stage,
                           BigIntPostfix::ShortForm(s.gold), BigIntPostfix::ShortForm(s.tapDamage),
                           BigIntPostfix::ShortForm(s.heroDps), BigIntPostfix::ShortForm(s.prestigePoints),
                           s.mostBought.empty() ? "-" : s.mostBought);
    }
    out += fmt::format("first upgrade {}, stage 25 {}, first prestige {}\n", Milestone(run.firstUpgrade),
                       Milestone(run.stage25), Milestone(run.firstPrestige));
    for (const PacingTarget& t : PacingTargets(MeasurePacing(run), run))
        out += fmt::format("  [{}] {}: {}\n", t.met ? "met" : "not met", t.target, t.measured);
    // The speed is game seconds over wall seconds: 120 game minutes in 2 s give 3600x. The lower
    // bound of a millisecond prevents a division by zero.
    out += fmt::format("{} game minutes in {:.1f} s of wall time ({:.0f}x)\n", run.options.minutes, run.wallSeconds,
                       run.options.minutes * 60 / std::max(run.wallSeconds, 1e-3));
    return out;
}

// One header serves the whole list, and an empty list yields the header alone. Fields are joined
// without quoting, so a comma inside a name would shift the columns.
std::string SimCsv(const std::vector<SimRun>& runs) {
    std::string out = "strategy,minute,stage,gold,tap_damage,hero_dps,prestige_points,bought_most\n";
    for (const SimRun& run : runs)
        for (const SimSample& s : run.minutes)
            out += fmt::format("{},{},{},{},{},{},{},{}\n", RunName(run), std::lround(s.time / 60), s.stage,
                               s.gold.ToString(), s.tapDamage.ToString(), s.heroDps.ToString(),
                               s.prestigePoints.ToString(), s.mostBought);
    return out;
}

nlohmann::json SimJson(const std::vector<SimRun>& runs) {
    nlohmann::json all = nlohmann::json::array();
    for (const SimRun& run : runs) {
        nlohmann::json j;
        j["strategy"] = run.options.strategy.Name();
        j["minutes"] = run.options.minutes;
        j["tapsPerSecond"] = run.options.habits.tapsPerSecond;
        j["skills"] = run.options.habits.skills;
        j["seed"] = run.options.seed;
        j["startSeconds"] = run.options.startSeconds;
        // Created before the loop so that a run without rows still has an empty list here rather
        // than a missing key. The other lists below follow the same pattern.
        j["rows"] = nlohmann::json::array();
        for (const SimSample& s : run.minutes) j["rows"].push_back(SampleJson(s, true));
        j["samples"] = nlohmann::json::array();
        for (const SimSample& s : run.samples) j["samples"].push_back(SampleJson(s, false));
        j["moves"] = nlohmann::json::array();
        for (const SimMove& m : run.moves) j["moves"].push_back({{"time", m.time}, {"move", m.move}});
        j["firstUpgrade"] = Optional(run.firstUpgrade);
        j["stage25"] = Optional(run.stage25);
        j["firstPrestige"] = Optional(run.firstPrestige);
        j["stages"] = nlohmann::json::array();
        for (const SimStageChange& c : run.stages) j["stages"].push_back({{"time", c.time}, {"stage", c.stage}});
        j["pacing"] = PacingJson(run);
        j["wallSeconds"] = run.wallSeconds;
        all.push_back(std::move(j));
    }
    // The double braces build an object with the single key "runs", not an array of two values.
    return {{"runs", all}};
}

Plot SimPlot(const std::vector<SimRun>& runs) {
    Plot plot;
    // The front run is read just when there is exactly one, so an empty list is fine here.
    plot.title = runs.size() == 1 ? fmt::format("Simulated play: {}", RunName(runs.front())) : "Simulated play";
    plot.xLabel = "game minutes";
    // The order matters: the loop below adds its curves by index, 0 for stage, 1 for tap damage
    // and 2 for hero damage.
    plot.panels = {{"Stage", {}}, {"Tap damage (digits)", {}}, {"Hero damage per second (digits)", {}}};
    for (const SimRun& run : runs) {
        PlotCurve stage{RunName(run), {}}, tap{RunName(run), {}}, heroes{RunName(run), {}};
        for (const SimSample& s : run.samples) {
            const double minute = s.time / 60;
            stage.points.emplace_back(minute, s.stage);
            tap.points.emplace_back(minute, DigitScale(s.tapDamage));
            heroes.points.emplace_back(minute, DigitScale(s.heroDps));
        }
        // Every run adds one curve to each panel, even without samples, so a run has the same
        // curve index in all three.
        plot.panels[0].curves.push_back(std::move(stage));
        plot.panels[1].curves.push_back(std::move(tap));
        plot.panels[2].curves.push_back(std::move(heroes));
    }
    return plot;
}

}  // namespace ulvo::tool
