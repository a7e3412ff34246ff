// Root of a UI tree and its mapping to the screen.
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

void Canvas::DescribeFields(FieldList<Canvas>& f) {
    f("renderMode", &Canvas::renderMode);
    f("referenceResolution", &Canvas::referenceResolution);
    f("sortingOrder", &Canvas::sortingOrder);
}

// Keeps climbing after a match, so an outer canvas replaces a nested one found earlier.
Canvas* Canvas::Of(const GameObject* node) {
    Canvas* found = nullptr;
    for (const GameObject* n = node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::PrepareRoot() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (renderMode == CanvasRenderMode::WorldSpace) {
        scaleFactor_ = 1;
        if (rt) rt->ApplyRootLayout();
        return;
    }
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Keeps the divisors at 1 or more, so a zero reference size cannot divide by zero.
    const float refW = std::max(1.0f, referenceResolution.x), refH = std::max(1.0f, referenceResolution.y);
    // The smaller ratio lets the whole reference area fit. A 540×1200 viewport against 1080×1920
    // gives min(0.5, 0.625) = 0.5, and the root below becomes 1080×2400 units, taller than the
    // reference rather than letterboxed.
    scaleFactor_ = std::min(w / refW, h / refH);
    Transform& t = transform();
    t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    t.SetLocalRotation(0);
    if (rt) {
        // The canvas covers the whole viewport; with an exact 9:16 viewport that is the reference size.
        rt->sizeDelta = {w / scaleFactor_, h / scaleFactor_};
        // The position is that of the pivot, so it has to follow the pivot for the rectangle to
        // start at pixel (0, 0).
        t.SetPosition({w * rt->pivot.x, h * rt->pivot.y, 0});
        rt->ApplyRootLayout();
    } else {
        t.SetPosition({w * 0.5f, h * 0.5f, 0});
    }
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return world.xy();
    const Camera* cam = Camera::main();
    if (!cam) return world.xy();
    return cam->WorldToScreenPoint(world).xy();
}

// Without a main camera the screen coordinates pass through unchanged, as in WorldToScreen.
Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return {screen.x, screen.y, transform().position().z};
    const Camera* cam = Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    // A screen point alone names a ray, so the depth of the canvas's own position picks the point
    // on it.
    const float depth = cam->WorldToScreenPoint(transform().position()).z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

// Inverts the camera's scale: 0.01 units per pixel means 100 pixels per unit.
float Canvas::ScreenPixelsPerWorldUnit() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return 1;
    const Camera* cam = Camera::main();
    return cam ? 1.0f / cam->UnitsPerPixel() : 1;
}

ULVO_REGISTER_COMPONENT(Canvas)

}  // namespace ulvo
