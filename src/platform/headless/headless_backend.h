// The headless backend: the same game on a virtual clock, drawn by a software renderer in memory,
// driven by a scenario script.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/backend.h"
#include "platform/ui/frame_renderer.h"

namespace ulvo {

// A player built into the program (a simulation) instead of a script file: its taps are script
// lines, its other moves happen in its turn before each frame.
class HeadlessPlayer {
public:
    virtual ~HeadlessPlayer() = default;
    // The scenario-script lines it plays (taps at their times), parsed once when the run opens.
    virtual std::string Script() const = 0;
    // Its turn at virtual time now (seconds), after the script lines due at now and before the
    // frame runs; the state it sees is that of the end of the previous frame.
    virtual void BeforeFrame(double now) = 0;
};

struct HeadlessOptions {
    double seconds = 0;            // virtual seconds to run; ≤ 0: until the script ends (or 10 s)
    std::filesystem::path script;  // scenario script (platform/headless/scenario_script.h); optional
    bool debug = false;            // the script may run debug commands
    int width = 540;               // the picture's size in pixels
    int height = 960;
    double frameSeconds = 1.0 / 60.0;  // one virtual frame
    // Plays instead of the script file; not owned. Such a run also lays out the UI and collects
    // its hit targets only where input needs them: before a press, before the release of a press
    // on the UI, and in frames that are saved. Layout is presentation only, so the game plays the
    // same, faster.
    HeadlessPlayer* player = nullptr;
    // Check draws every frame twice, incrementally and whole on a second target, and stops the
    // run with kDrawingCheckExitCode at the first frame whose pictures differ, keeping both.
    RedrawMode redraw = RedrawMode::Changed;
};

// Exit code of a --redraw check run whose two pictures of a frame differed.
constexpr int kDrawingCheckExitCode = 3;

// Seconds a headless run lasts with neither --seconds nor a script.
constexpr double kDefaultHeadlessSeconds = 10;

std::unique_ptr<Backend> CreateHeadlessBackend(const HeadlessOptions& options);

}  // namespace ulvo
