// The frame system that draws each frame: the world through the main camera, then the canvases.
#pragma once

#include "platform/core/enum_names.h"
#include "platform/core/frame_loop.h"
#include "platform/render/incremental_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_system.h"

namespace ulvo {

class Renderer;

// How frames are drawn (--redraw): only what changed (IncrementalRenderer, the default), whole
// every time straight through the renderer, or both ways with the pictures compared (headless).
enum class RedrawMode { Changed, Whole, Check };
inline constexpr EnumNames<RedrawMode, 3> kRedrawModeNames(std::array<EnumEntry<RedrawMode>, 3>{{
    {RedrawMode::Changed, "changed"},
    {RedrawMode::Whole, "whole"},
    {RedrawMode::Check, "check"},
}});
constexpr const auto& EnumNamesOf(RedrawMode) { return kRedrawModeNames; }

// Add it to the frame loop last; it runs at the end of every frame, after the frame's destroys.
// Without a renderer it still lays out the UI and records the raycast targets. Frames are drawn
// incrementally (IncrementalRenderer: only what changed since the last drawn frame is drawn
// again, to the same pixels a full redraw gives) unless SetIncremental(false).
class FrameRenderer final : public FrameSystem {
public:
    explicit FrameRenderer(Renderer* renderer) : renderer_(renderer), incremental_(renderer) {}
    void EndOfFrame() override;
    // While false, frames are laid out and hit-tested but not drawn (headless runs draw only the
    // frames they save).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // While false too, a frame that is not drawn is not laid out either and keeps the hit
    // targets of the last frame that was (a headless player lays out only before its input).
    void SetLayingOut(bool layingOut) { layingOut_ = layingOut; }
    // While false, every frame is drawn whole, straight through the renderer.
    void SetIncremental(bool incremental) { useIncremental_ = incremental; }
    // What the last incrementally drawn frame drew again.
    const RedrawStats& lastRedraw() const { return incremental_.lastRedraw(); }
    // Seconds the last frame spent in this system (layout, hit targets and drawing), for frame
    // statistics.
    double lastDrawSeconds() const { return lastDrawSeconds_; }

private:
    Renderer* renderer_;
    IncrementalRenderer incremental_;
    bool drawing_ = true;
    bool layingOut_ = true;
    bool useIncremental_ = true;
    double lastDrawSeconds_ = 0;
    WorldRenderer world_;
    UiSystem ui_;
};

}  // namespace ulvo
