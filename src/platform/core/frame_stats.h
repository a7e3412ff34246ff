// The frame times of a run (--frame-stats FILE): whole frames and their logic and drawing parts.
#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/time_histogram.h"

namespace ulvo {

// A backend adds one sample per frame: the frame's work (input, the frame loop, presenting; not
// the wait that paces a window) and the part of it spent drawing (the frame renderer: layout,
// hit targets, drawing, and presenting a window). Logic is the rest. Main thread only.
class FrameStats {
public:
    // The statistics the running program keeps; null when it keeps none.
    static FrameStats* Installed() { return installed_; }
    static void Install(FrameStats* stats) { installed_ = stats; }

    void Add(double frameSeconds, double drawingSeconds);
    // Forgets every frame so far: the figures then cover what follows (a scene after start-up).
    void Restart() { *this = FrameStats(); }
    // The debug command "frame-stats restart" (docs/debug.md).
    static void RegisterDebugCommand();
    // The frame in progress waited this long for another thread so that a run repeats (the
    // frame loop's thread only): left out of the frame's time, counted in "waits".
    static void NoteWait(double seconds);
    // The resident memory of the process now, in bytes (0 where it cannot be read).
    static uint64_t ResidentBytes();

    const TimeHistogram& frame() const { return frame_; }
    const TimeHistogram& logic() const { return logic_; }
    const TimeHistogram& drawing() const { return drawing_; }

    // {"frames": n, "frame"|"logic"|"drawing": {"count", "p50Ms", "p99Ms", "maxMs"},
    //  "waits": {"count", "totalMs", "maxMs"}, "wallSeconds", "fps", "residentBytes"}: wall
    //  seconds from the first sample to now.
    nlohmann::json ToJson() const;
    // Writes ToJson() to file; false (logged) when it cannot.
    bool Write(const std::filesystem::path& file) const;

private:
    static inline FrameStats* installed_ = nullptr;
    TimeHistogram frame_, logic_, drawing_;
    double firstSample_ = -1;  // steady clock seconds at the first sample
    double waitInFrame_ = 0;   // NoteWait since the last sample
    uint64_t waits_ = 0;
    double waitTotal_ = 0, waitMax_ = 0;
};

}  // namespace ulvo
