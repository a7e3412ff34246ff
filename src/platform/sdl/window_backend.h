// The windowed backend: a portrait SDL window with vsync, letterboxed, mouse and touch as pointer.
#pragma once

#include <memory>

#include "platform/core/backend.h"
#include "platform/ui/frame_renderer.h"

namespace ulvo {

struct WindowOptions {
    int width = 540;  // window size in points
    int height = 960;
    bool vsync = true;
    bool fullscreen = false;
    RedrawMode redraw = RedrawMode::Changed;  // Check draws as Changed in a window
};

// Exit code when no display is available (the caller prints Open's reason).
constexpr int kNoDisplayExitCode = 2;

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options);

}  // namespace ulvo
