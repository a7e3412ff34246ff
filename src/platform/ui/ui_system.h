// Lays out and draws every canvas of the scene, and records the raycast targets for hit tests.
#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace ulvo {

class Canvas;
class GameObject;
class Scene;

// Local-to-draw-space mapping of a node: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

class UiSystem {
public:
    // Lays out every canvas, then draws them in ascending sortingOrder through renderer (when not
    // null) and records their raycast targets in the EventSystem.
    void Run(Scene& scene, Renderer* renderer);

    // The same without drawing: layout and raycast targets (tests, and frames with no renderer).
    void Refresh(Scene& scene) { Run(scene, nullptr); }

private:
    struct Pass {
        Renderer* renderer;
        int clipDepth = 0;
    };
    void DrawCanvas(Canvas& canvas, Renderer* renderer);
    void DrawNode(GameObject* node, const Affine2& own, float alpha, bool blocks, const RectF* clip, Pass& pass);

    std::vector<Canvas*> canvases_;
};

}  // namespace ulvo
