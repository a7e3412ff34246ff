// The headless backend: the same game on a virtual clock, drawn by a software renderer in memory,
// driven by a scenario script.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/backend.h"

namespace ulvo {

struct HeadlessOptions {
    double seconds = 0;            // virtual seconds to run; ≤ 0: until the script ends (or 10 s)
    std::filesystem::path script;  // scenario script (platform/headless/scenario_script.h); optional
    bool debug = false;            // the script may run debug commands
    int width = 540;               // the picture's size in pixels
    int height = 960;
    double frameSeconds = 1.0 / 60.0;  // one virtual frame
};

// Seconds a headless run lasts with neither --seconds nor a script.
constexpr double kDefaultHeadlessSeconds = 10;

std::unique_ptr<Backend> CreateHeadlessBackend(const HeadlessOptions& options);

}  // namespace ulvo
