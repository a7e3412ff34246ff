// Base of the layout groups.
#include "platform/ui/layout_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say: its child is laid out even with ignoreLayout set.
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& rect, float x, float y, float width, float height) {
    (void)rect;
    // Both anchors on the parent's top-left corner make the anchor box empty, so sizeDelta is the
    // full size.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    // A 100 by 40 child with a centred pivot at (10, 20) gets (60, -40).
    child.anchoredPosition = {x + child.pivot.x * width, -(y + (1 - child.pivot.y) * height)};
}

}  // namespace ulvo
