// Draws each frame: world, then canvases.
#include "platform/ui/frame_renderer.h"

#include <chrono>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace ulvo {

// Times one frame's work: clears to the main camera's background, draws the world, then runs the
// UI over it before the frame is closed. With no active scene the reported time stays 0; without a
// camera the clear is opaque black.
void FrameRenderer::EndOfFrame() {
    lastDrawSeconds_ = 0;
    Scene* scene = Scene::Active();
    if (!scene) return;
    const auto start = std::chrono::steady_clock::now();
    Camera* camera = Camera::main();
    Renderer* renderer = drawing_ && renderer_ ? (useIncremental_ ? &incremental_ : renderer_) : nullptr;
    if (renderer) {
        renderer->BeginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
        if (camera) world_.Draw(*scene, *camera, *renderer);
    }
    // A null renderer still gets the layout pass, so hit targets stay current on undrawn frames.
    if (renderer || layingOut_) ui_.Run(*scene, renderer);
    if (renderer) renderer->EndFrame();
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace ulvo
