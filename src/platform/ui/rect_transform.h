// Placement of a UI node inside its parent's rectangle: anchors, pivot, position and size.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"

namespace ulvo {

// A rectangle in a node's local space (y up): left, bottom, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
};

// The layout (platform/ui/ui_layout.h) computes `rect()` each frame from the parent's rectangle and
// writes the node's Transform: its local position becomes the pivot's place in the parent, so
// Transform::position() of a UI node is its pivot in canvas world space (screen pixels for a
// screen-space canvas). Moving the Transform (a tween, a position setter) moves anchoredPosition by
// the same amount at the next layout.
class RectTransform : public Component {
    ULVO_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};  // parent-relative corners of the anchor box (0..1)
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // own point that anchoredPosition places (0..1 from bottom-left)
    Vec2 anchoredPosition{};   // pivot offset from its anchor point, parent units
    Vec2 sizeDelta{100, 100};  // size minus the anchor box's size, parent units

    static void DescribeFields(FieldList<RectTransform>& f);

    // The rectangle in own local space, relative to the pivot, as of the last layout.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Size on one axis (0 = x, 1 = y) while keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Layout side: computes rect() inside parentRect (the parent's local rectangle) and writes the
    // Transform's local x and y. Returns the new rectangle.
    Rect ApplyLayout(const Rect& parentRect);
    // For a root (a canvas): the rectangle is sizeDelta around the pivot; the Transform is left alone.
    Rect ApplyRootLayout();
    // The size the node had at the last layout on each axis (sizeDelta before the first layout).
    Vec2 LastSize() const;
    bool laidOut() const { return laidOut_; }

private:
    void TakeUserMove();

    Vec2 rectSize_{};
    Vec2 lastWritten_{};
    bool laidOut_ = false;
};

}  // namespace ulvo
