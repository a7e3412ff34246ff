// Lays out and draws the canvases of the scene.
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace ulvo {
namespace {

// Collects the outermost enabled canvases in scene order. A disabled canvas does not end the
// search, so canvases below it are still found.
void FindCanvases(GameObject* node, std::vector<Canvas*>& out) {
    if (!node->activeSelf()) return;
    if (auto* c = node->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // a canvas inside this tree is drawn as part of it
    }
    for (size_t i = 0; i < node->childCount(); ++i) FindCanvases(node->GetChild(i), out);
}

// Scales, then rotates, then translates, with the angle in degrees. At 90° and scale 1 the matrix
// is (0, 1, -1, 0), which takes (1, 0) to (0, 1).
Affine2 LocalAffine(const Transform& t) {
    const Vec3 p = t.localPosition(), s = t.localScale();
    const float r = t.localRotation() * std::numbers::pi_v<float> / 180.0f;
    const float cs = r == 0 ? 1 : std::cos(r), sn = r == 0 ? 0 : std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

}  // namespace

// Lays out all canvases before drawing any. BeginTargets has to come before the drawing loop,
// since DrawNode adds the targets as it goes.
void UiSystem::Run(Scene& scene, Renderer* renderer) {
    canvases_.clear();
    for (size_t i = 0; i < scene.Root()->childCount(); ++i) FindCanvases(scene.Root()->GetChild(i), canvases_);
    // Stable, so canvases with equal sortingOrder keep their scene order and the later one is
    // drawn on top.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases_) UiLayout::LayoutCanvas(*c);
    EventSystem::current().BeginTargets(Screen::height());
    for (Canvas* c : canvases_) DrawCanvas(*c, renderer);
}

void UiSystem::DrawCanvas(Canvas& canvas, Renderer* renderer) {
    GameObject* root = canvas.gameObject();
    const float h = static_cast<float>(Screen::height());
    // Canvas-local → world → draw space; every step is affine for an orthographic camera.
    auto toDraw = [&](Vec3 localPoint) {
        const Vec2 s = canvas.WorldToScreen(root->transform.TransformPoint(localPoint));
        // Flips y, since screen y grows upwards and draw space y downwards.
        return Vec2{s.x, h - s.y};
    };
    // Three points are enough to fix an affine mapping: the images of the origin and of the two
    // unit steps. If the origin lands on (10, 20) and (1, 0, 0) on (12, 20), the x column is (2,
    // 0).
    const Vec2 o = toDraw({0, 0, 0}), ex = toDraw({1, 0, 0}) - o, ey = toDraw({0, 1, 0}) - o;
    const Affine2 rootAffine{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    Pass pass{renderer};
    DrawNode(root, rootAffine, 1, true, nullptr, pass);
}

// Handles a node's own graphics before its children, so children are drawn over their parent and
// their targets are added later. The matrix, alpha, blocking flag and clip are passed down.
// Without a RectTransform the node has no graphics or mask handled, but its children are still
// visited.
void UiSystem::DrawNode(GameObject* node, const Affine2& m, float alpha, bool blocks, const RectF* clip, Pass& pass) {
    if (!node->activeSelf()) return;
    if (auto* group = node->GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
        // Once an ancestor has turned blocking off, no group further down can turn it on again.
        blocks = blocks && group->blocksRaycasts;
    }
    auto* rt = node->GetComponent<RectTransform>();
    UiNodeGeometry g;
    if (rt) {
        const Rect r = rt->rect();
        g.corners[0] = m.Apply({r.x, r.y});
        g.corners[1] = m.Apply({r.x, r.yMax()});
        g.corners[2] = m.Apply({r.xMax(), r.yMax()});
        g.corners[3] = m.Apply({r.xMax(), r.y});
        // The upright box around the four corners; for a rotated node it is larger than the
        // rectangle itself.
        float minX = g.corners[0].x, maxX = minX, minY = g.corners[0].y, maxY = minY;
        for (const Vec2& c : g.corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        g.bounds = {minX, minY, maxX - minX, maxY - minY};
        // An upright node has d < 0 because of the y flip at the root. Rotated, skewed or mirrored
        // nodes do not count as axis-aligned.
        g.axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
        // The length of one local y unit in draw space: c = 0 and d = -2 give 2 pixels per unit.
        g.pixelScale = std::sqrt(m.c * m.c + m.d * m.d);
    }

    // Lives in this call's frame; the children receive a pointer to it, which stays valid because
    // their calls end first.
    RectF ownClip;
    const RectF* childClip = clip;
    bool pushed = false;
    if (rt) {
        if (auto* mask = node->GetComponent<RectMask>(); mask && mask->enabled()) {
            // Nested masks can only shrink the clip. It is built from the bounds, so a rotated
            // mask clips to its upright box.
            ownClip = clip ? g.bounds.Intersect(*clip) : g.bounds;
            childClip = &ownClip;
            // Only the drawing clip depends on a renderer; childClip is set either way, so targets
            // get the same clip in a pass without drawing.
            if (pass.renderer) {
                pass.renderer->PushClip(ownClip);
                pushed = true;
            }
        }
        const UiDrawContext ctx{pass.renderer, alpha};
        for (const auto& c : node->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            // The clip of a mask applies to the mask's own graphic too.
            if (pass.renderer && alpha > 0) graphic->Draw(ctx, g);
            // Does not look at alpha or the renderer: a fully transparent graphic is still a
            // target unless a group stops blocking.
            if (graphic->raycastTarget && blocks)
                EventSystem::current().AddTarget(node, graphic, g.corners, g.axisAligned, g.bounds, childClip);
        }
    }
    for (size_t i = 0; i < node->childCount(); ++i) {
        GameObject* child = node->GetChild(i);
        if (child->activeSelf()) DrawNode(child, m * LocalAffine(child->transform), alpha, blocks, childClip, pass);
    }
    // Popped only after the children, so the clip covers the whole subtree.
    if (pushed) pass.renderer->PopClip();
}

}  // namespace ulvo
