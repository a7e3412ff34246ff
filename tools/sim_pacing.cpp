/*
 * Reduces a finished simulated run to a few pacing figures, then judges them against fixed
 * targets. MeasurePacing copies the milestones the run recorded, scans its stage changes, and
 * passes one Pacing through three helpers that fill in holds, climbs and gaps. PacingTargets takes
 * that result together with the same run, because the run's length decides which targets apply.
 * The run itself is read and left unchanged.
 */
#include "sim_pacing.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "purchase_offers.h"

namespace ulvo::tool {
namespace {

constexpr double HOUR = 3600;

// The small addition keeps a time that rounding left just under a whole second from losing that
// second: 89.9999999 reads 1:30. Minutes run on past 60, so 7200 reads 120:00.
std::string Clock(double seconds) {
    const auto whole = static_cast<long>(std::floor(seconds + 1e-6));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string ClockOr(const std::optional<double>& seconds, std::string_view none) {
    return seconds ? Clock(*seconds) : std::string(none);
}

// The game seconds at which the run's runs began: the first tap, then each prestige.
std::vector<double> RunStarts(const SimRun& run) {
    std::vector<double> starts{run.options.startSeconds};
    for (const SimMove& m : run.moves)
        if (m.move == "prestige") starts.push_back(m.time);
    return starts;
}

// A stage lasts until the next stage change, the last one until the end of the run. Time before
// the first tap is cut off, and a hold counts for the hour it began in, even if it runs over into
// the next.
void MeasureHolds(const SimRun& run, double end, Pacing& p) {
    for (size_t i = 0; i < run.stages.size(); ++i) {
        const double from = std::max(run.stages[i].time, run.options.startSeconds);
        const double to = i + 1 < run.stages.size() ? run.stages[i + 1].time : end;
        if (to <= from) continue;
        double& longest = from < HOUR ? p.longestHoldFirstHour : p.longestHoldSecondHour;
        if (to - from > longest) longest = to - from;
        // The hour's record is already updated here, so the test holds exactly when this hold is
        // at least as long as the longest of both hours. On a tie the later hold wins.
        if (to - from >= std::max(p.longestHoldFirstHour, p.longestHoldSecondHour))
            p.longestHoldStage = run.stages[i].stage, p.longestHoldAt = from;
    }
}

void MeasureClimbs(const SimRun& run, Pacing& p) {
    const std::vector<double> starts = RunStarts(run);
    for (size_t k = 0; k < starts.size(); ++k) {
        // The window ends just before the next prestige, so a climb is not credited to an earlier
        // run. A run that does not reach stage 25 adds no entry.
        const double until = k + 1 < starts.size() ? starts[k + 1] : INFINITY;
        for (const SimStageChange& c : run.stages)
            if (c.time >= starts[k] && c.time < until && c.stage >= 25) {
                p.climbsTo25.push_back(c.time - starts[k]);
                break;
            }
    }
}

void MeasureGaps(const SimRun& run, double end, Pacing& p) {
    double last = run.options.startSeconds, inGaps = 0;
    const auto gap = [&](double to) {
        const double length = to - last;
        p.longestGap = std::max(p.longestGap, length);
        // A long gap counts in full, not just the part beyond the limit: 40 s adds 40, exactly 30
        // adds nothing.
        if (length > Pacing::GAP_SECONDS) inGaps += length;
        last = to;
    };
    for (const SimMove& m : run.moves)
        if (const std::optional<PlayerMove> move = PlayerMove::Parse(m.move); move && IsPurchase(move->kind))
            gap(m.time);
    // Closes the stretch after the last purchase; without it, a run that stopped buying early
    // would hide its longest gap.
    gap(end);
    p.gapShare = end > run.options.startSeconds ? inGaps / (end - run.options.startSeconds) : 0;
}

}  // namespace

Pacing MeasurePacing(const SimRun& run) {
    Pacing p;
    const double end = run.options.minutes * 60;
    p.firstPurchase = run.firstUpgrade;
    p.stage25 = run.stage25;
    p.firstPrestige = run.firstPrestige;
    // The first start is the first tap and not a prestige, hence the one taken off.
    p.prestiges = static_cast<int>(RunStarts(run).size()) - 1;
    p.unspentPointSeconds = run.unspentPointSeconds;
    for (const SimStageChange& c : run.stages) {
        p.bestStage = std::max(p.bestStage, c.stage);
        if (!p.stage100 && c.stage >= 100) p.stage100 = c.time;
    }
    MeasureHolds(run, end, p);
    MeasureClimbs(run, p);
    MeasureGaps(run, end, p);
    return p;
}

std::vector<PacingTarget> PacingTargets(const Pacing& p, const SimRun& run) {
    const double minutes = run.options.minutes;
    std::vector<PacingTarget> targets;
    targets.push_back(
        {"first purchase within 15 s", ClockOr(p.firstPurchase, "none"), p.firstPurchase && *p.firstPurchase <= 15});
    // A target whose deadline lies beyond the run is left out.
    if (minutes >= 10)
        targets.push_back({"stage 25 in 5 to 10 min", ClockOr(p.stage25, "not reached"),
                           p.stage25 && *p.stage25 >= 300 && *p.stage25 <= 600});
    targets.push_back(
        {"no stage held over 3 min in the first hour", Clock(p.longestHoldFirstHour), p.longestHoldFirstHour <= 180});
    // Strictly more than 60, since a run of exactly an hour has no hold that begins in the second.
    if (minutes > 60)
        targets.push_back({"no stage held over 6 min in the second hour", Clock(p.longestHoldSecondHour),
                           p.longestHoldSecondHour <= 360});
    if (minutes >= 15) {
        targets.push_back({"first prestige within 15 min", ClockOr(p.firstPrestige, "none"),
                           p.firstPrestige && *p.firstPrestige <= 900});
        // Both climbs must exist before they are indexed. After a first climb of 100 s, a second
        // of 60 s meets the target and one of 80 s does not.
        const bool twoClimbs = p.climbsTo25.size() >= 2;
        targets.push_back({"second climb to stage 25 at least 30 % faster",
                           twoClimbs ? fmt::format("{} then {}", Clock(p.climbsTo25[0]), Clock(p.climbsTo25[1]))
                                     : std::string("no second climb"),
                           twoClimbs && p.climbsTo25[1] <= 0.7 * p.climbsTo25[0]});
    }
    if (minutes >= 120)
        targets.push_back({"stage 100 within 120 min",
                           p.stage100 ? Clock(*p.stage100) : fmt::format("best stage {}", p.bestStage),
                           p.stage100 && *p.stage100 <= 120 * 60});
    targets.push_back({"at most 10 % of play in gaps of more than 30 s without a purchase",
                       fmt::format("{:.1f} % (longest gap {:.0f} s)", p.gapShare * 100, p.longestGap),
                       p.gapShare <= 0.10});
    targets.push_back({"never more prestige points held than the cheapest thing they buy",
                       fmt::format("{:.1f} s held", p.unspentPointSeconds), p.unspentPointSeconds == 0});
    return targets;
}

}  // namespace ulvo::tool
