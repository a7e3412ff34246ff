// Base of the UI components that draw (Image, Text): colour, tint and pointer-hit participation.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace ulvo {

class RectTransform;

// Where a UI node lands on the screen this frame, in draw space (platform/render/renderer.h).
struct UiNodeGeometry {
    Vec2 corners[4];          // bottom-left, top-left, top-right, bottom-right of the node's rectangle
    RectF bounds;             // the box around the corners
    bool axisAligned = true;  // unrotated and unmirrored: corners match bounds
    float pixelScale = 1;     // viewport pixels per local unit of the node (vertical)

    // Draw-space point at (u, v) of the rectangle, 0..1 from its bottom-left.
    Vec2 At(float u, float v) const {
        return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    }
};

struct UiDrawContext {
    Renderer* renderer = nullptr;
    float alpha = 1;  // canvas groups' product
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // the pointer hit test sees this node

    // A second colour multiplied in by whoever styles the graphic (a button's state tint).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // color × tint, with the alpha of the draw context.
    Color DrawColor(const UiDrawContext& ctx) const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
    }

    virtual void Draw(const UiDrawContext& ctx, const UiNodeGeometry& geometry) = 0;

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace ulvo
