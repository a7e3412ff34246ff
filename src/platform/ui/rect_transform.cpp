// Placement of a UI node inside its parent's rectangle.
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

namespace ulvo {

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::rect() const {
    const Vec2 size = laidOut_ ? rectSize_ : sizeDelta;
    // The origin is the pivot, so a 100 by 100 node with a centred pivot gives {-50, -50, 100,
    // 100}.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LastSize() const { return laidOut_ ? rectSize_ : sizeDelta; }

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 last = LastSize();
    // Adding the difference keeps the anchor box's share. In a box 300 wide, a sizeDelta of -20
    // means 280; asking for 200 adds -80, and 300 - 100 is 200.
    if (axis == 0) sizeDelta.x += size - last.x;
    else sizeDelta.y += size - last.y;
    // Keeps rect() and a further call right before the next layout runs.
    if (axis == 0) rectSize_.x = size;
    else rectSize_.y = size;
}

void RectTransform::TakeUserMove() {
    // Before the first layout lastWritten_ holds nothing to compare with, and the node's starting
    // position would count as a move.
    if (!laidOut_) return;
    const Vec3 local = transform().localPosition();
    // Someone moved the node since the last layout: keep the move as an anchored offset.
    if (local.x != lastWritten_.x || local.y != lastWritten_.y)
        anchoredPosition += Vec2{local.x - lastWritten_.x, local.y - lastWritten_.y};
}

Rect RectTransform::ApplyLayout(const Rect& parent) {
    // Has to come first, since the position written below would wipe out the move.
    TakeUserMove();
    const Vec2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vec2 boxMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vec2 box = boxMax - boxMin;
    // Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380.
    rectSize_ = box + sizeDelta;
    const Vec2 anchorPoint{boxMin.x + box.x * pivot.x, boxMin.y + box.y * pivot.y};
    const Vec2 place = anchorPoint + anchoredPosition;
    Transform& t = transform();
    t.SetLocalPosition({place.x, place.y, t.localPosition().z});
    lastWritten_ = place;
    laidOut_ = true;
    return rect();
}

Rect RectTransform::ApplyRootLayout() {
    rectSize_ = sizeDelta;
    laidOut_ = true;
    const Vec3 local = transform().localPosition();
    // Records where the root stands, so that position is not later taken for a move.
    lastWritten_ = {local.x, local.y};
    return rect();
}

ULVO_REGISTER_COMPONENT(RectTransform)

}  // namespace ulvo
