// The frame times of a run.
#include "platform/core/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/core/debug_commands.h"
#include "platform/core/platform_log.h"

namespace ulvo {
namespace {

// Sorts each frame's time into whole, logic and drawing histograms, keeps the waits for other
// threads apart, and gives the figures as JSON. NoteWait gathers seconds while a frame runs; the
// next Add takes them off that frame and clears them, so a wait has to be noted before its frame
// is added. Wall time is measured on a steady clock, which a change of the system's time does not
// move.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

nlohmann::json Summary(const TimeHistogram& h) {
    // Rounds to whole microseconds, then shows milliseconds: 0.0166667 s becomes 16667 and then
    // 16.667.
    auto ms = [](double seconds) { return std::round(seconds * 1e6) / 1e3; };
    return {
        {"count", h.count()}, {"p50Ms", ms(h.Quantile(0.5))}, {"p99Ms", ms(h.Quantile(0.99))}, {"maxMs", ms(h.max())}};
}

}  // namespace

void FrameStats::NoteWait(double seconds) {
    FrameStats* stats = installed_;
    // Written as a negation so that NaN is turned away too; once added, it would stay in the
    // totals.
    if (!stats || !(seconds > 0)) return;
    stats->waitInFrame_ += seconds;
    ++stats->waits_;
    stats->waitTotal_ += seconds;
    stats->waitMax_ = std::max(stats->waitMax_, seconds);
}

void FrameStats::Add(double frameSeconds, double drawingSeconds) {
    // Worked out before the waits are taken off, so wall time starts where the first frame began
    // and fps includes the waits.
    if (firstSample_ < 0) firstSample_ = Now() - frameSeconds;
    frameSeconds = std::max(0.0, frameSeconds - waitInFrame_);
    waitInFrame_ = 0;
    frame_.Add(frameSeconds);
    // The two clamps make drawing and logic add up to the frame: 20 ms with 5 waited and 4 drawn
    // gives 15, 4 and 11; with 18 drawn it gives 15, 15 and 0.
    drawing_.Add(std::min(drawingSeconds, frameSeconds));
    logic_.Add(std::max(0.0, frameSeconds - drawingSeconds));
}

uint64_t FrameStats::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

nlohmann::json FrameStats::ToJson() const {
    const double wall = firstSample_ < 0 ? 0 : Now() - firstSample_;
    nlohmann::json out = {{"frames", frame_.count()},
                          {"frame", Summary(frame_)},
                          {"logic", Summary(logic_)},
                          {"drawing", Summary(drawing_)},
                          {"waits",
                           {{"count", waits_},
                            {"totalMs", std::round(waitTotal_ * 1e6) / 1e3},
                            {"maxMs", std::round(waitMax_ * 1e6) / 1e3}}},
                          {"wallSeconds", std::round(wall * 1e3) / 1e3},
                          {"fps", wall > 0 ? std::round(static_cast<double>(frame_.count()) / wall * 10) / 10 : 0.0},
                          {"residentBytes", ResidentBytes()}};
    return out;
}

void FrameStats::RegisterDebugCommand() {
    DebugCommands::Register("frame-stats", "frame-stats restart: the frame statistics start again from this frame",
                            [](const DebugCommands::Args& args) -> std::string {
                                if (args.size() != 1 || args[0] != "restart") return "frame-stats takes restart";
                                if (!installed_) return "this run keeps no frame statistics (--frame-stats FILE)";
                                // Also clears firstSample_, so wall time starts again at the next
                                // Add.
                                installed_->Restart();
                                return "";
                            });
}

bool FrameStats::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << '\n';
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // tested afterwards.
    out.close();
    if (out) return true;
    PlatformLog::Write(LogSeverity::Error, fmt::format("could not write the frame statistics to {}", file.string()));
    return false;
}

}  // namespace ulvo
