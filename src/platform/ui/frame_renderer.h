// The frame system that draws each frame: the world through the main camera, then the canvases.
#pragma once

#include "platform/core/frame_loop.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_system.h"

namespace ulvo {

class Renderer;

// Add it to the frame loop last; it runs at the end of every frame, after the frame's destroys.
// Without a renderer it still lays out the UI and records the raycast targets.
class FrameRenderer final : public FrameSystem {
public:
    explicit FrameRenderer(Renderer* renderer) : renderer_(renderer) {}
    void EndOfFrame() override;
    // While false, frames are laid out and hit-tested but not drawn (headless runs draw only the
    // frames they save).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // While false too, a frame that is not drawn is not laid out either and keeps the hit
    // targets of the last frame that was (a headless player lays out only before its input).
    void SetLayingOut(bool layingOut) { layingOut_ = layingOut; }

private:
    Renderer* renderer_;
    bool drawing_ = true;
    bool layingOut_ = true;
    WorldRenderer world_;
    UiSystem ui_;
};

}  // namespace ulvo
