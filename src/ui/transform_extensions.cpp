/*
 * Moves scene objects by one world coordinate and updates labels together with their visibility.
 * The three setters share SetWorld, which writes the position and then carries it over into the
 * anchored position of a UI node still waiting for its first layout. The label helpers ignore a
 * null label.
 */
#include "ui/transform_extensions.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ulvo {
namespace {

// A UI node's layout places it from its anchored position, and a node the layout has not placed
// yet (one just made) would lose the move: the move becomes its anchored position instead.
void KeepThroughFirstLayout(Transform& t) {
    RectTransform* rect = t.gameObject()->GetComponent<RectTransform>();
    GameObject* parent = t.gameObject()->parent();
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Only an unplaced UI node under an already placed UI parent is converted: once laid out it
    // needs no help, and without the parent's final rectangle there is nothing to measure from.
    if (!rect || rect->laidOut() || !parentRect || !parentRect->laidOut()) return;
    const Rect area = parentRect->rect();
    const Vec2 boxMin{area.x + rect->anchorMin.x * area.width, area.y + rect->anchorMin.y * area.height};
    const Vec2 box{(rect->anchorMax.x - rect->anchorMin.x) * area.width,
                   (rect->anchorMax.y - rect->anchorMin.y) * area.height};
    // The point that anchoredPosition is measured from: the pivot's place within the anchor box.
    // With a parent area starting at x = -200, 400 wide, and both x anchors at 0, it is -200, so a
    // local x of 30 becomes an anchored x of 230; with both anchors at 0.5 it is 0 and 30 stays
    // 30.
    const Vec2 anchorPoint{boxMin.x + box.x * rect->pivot.x, boxMin.y + box.y * rect->pivot.y};
    const Vec3 local = t.localPosition();
    rect->anchoredPosition = {local.x - anchorPoint.x, local.y - anchorPoint.y};
}

// Axis 0 is x, 1 is y and any other value z. The position is set first because the conversion
// reads the local position that results from it.
void SetWorld(Transform& t, int axis, float value) {
    Vec3 p = t.position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    t.SetPosition(p);
    KeepThroughFirstLayout(t);
}

}  // namespace

void TransformExtensions::SetX(Transform& t, float x) { SetWorld(t, 0, x); }
void TransformExtensions::SetY(Transform& t, float y) { SetWorld(t, 1, y); }
void TransformExtensions::SetZ(Transform& t, float z) { SetWorld(t, 2, z); }

void TransformExtensions::ResetPosition(Transform& t) { t.SetPosition({}); }

void TransformExtensions::ChangeText(Text* label, const std::string& text, bool autoActive) {
    if (!label) return;
    label->text = text;
    label->gameObject()->SetActive(autoActive);
}

void TransformExtensions::ChangeText(Text* label, const std::string& text, Color color, bool autoActive) {
    if (!label) return;
    label->text = text;
    label->color = color;
    label->gameObject()->SetActive(autoActive);
}

}  // namespace ulvo
