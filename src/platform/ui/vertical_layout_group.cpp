// Stacks children top to bottom.
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace ulvo {

void VerticalLayoutGroup::DescribeFields(FieldList<VerticalLayoutGroup>& f) {
    f("padding", &VerticalLayoutGroup::padding);
    f("childAlignment", &VerticalLayoutGroup::childAlignment);
    f("spacing", &VerticalLayoutGroup::spacing);
    f("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    f("childControlHeight", &VerticalLayoutGroup::childControlHeight);
    f("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
    f("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

// An innerWidth below 0 means the width is not known; a force-expanded child then reports the size
// it asks for itself.
float VerticalLayoutGroup::ChildWidth(RectTransform& child, float innerWidth, bool minimum) const {
    if (!childControlWidth) return child.LastSize().x;
    if (childForceExpandWidth && innerWidth >= 0) return innerWidth;
    return UiLayout::GetSize(child.gameObject(), 0, minimum);
}

// Takes the child's width because the height of wrapped text depends on it, so widths have to be
// settled first.
float VerticalLayoutGroup::ChildHeight(RectTransform& child, float width, bool minimum) const {
    if (!childControlHeight) return child.LastSize().y;
    return UiLayout::GetSize(child.gameObject(), 1, minimum, width);
}

// Across the stack the widest child decides; along it the heights and the gaps add up.
float VerticalLayoutGroup::CalculateSize(int axis, bool minimum) {
    const auto children = LaidOutChildren();
    float total = 0;
    if (axis == 0) {
        // Passes -1 so that the result comes from the children and not from the width the group
        // happens to have.
        for (RectTransform* c : children) total = std::max(total, ChildWidth(*c, -1, minimum));
        return total + padding.horizontal();
    }
    const float innerWidth = [&] {
        auto* rt = gameObject()->GetComponent<RectTransform>();
        // Uses the group's width from its last layout, as no new rectangle is known while sizes
        // are being asked for.
        return rt ? rt->LastSize().x - padding.horizontal() : -1.0f;
    }();
    for (RectTransform* c : children) total += ChildHeight(*c, ChildWidth(*c, innerWidth, minimum), minimum);
    // The check matters: with no children, size() - 1 would wrap around to a huge number.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + padding.vertical();
}

// Settles all sizes first, then places the children from the top down, as spare height can only be
// shared out once the total is known.
void VerticalLayoutGroup::Arrange(const Rect& rect) {
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const float innerW = rect.width - padding.horizontal(), innerH = rect.height - padding.vertical();
    std::vector<float> widths, heights;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        widths.push_back(ChildWidth(*c, innerW, false));
        heights.push_back(ChildHeight(*c, widths.back(), false));
        total += heights.back();
    }
    // Shares spare height equally: 300 inside, 240 used and three children give each 20 more.
    // Children that need more than the inner height are not shrunk.
    if (childControlHeight && childForceExpandHeight && total < innerH) {
        const float extra = (innerH - total) / static_cast<float>(children.size());
        for (float& h : heights) h += extra;
        total = innerH;
    }
    // Alignment moves the stack as a whole. After the expansion above, total equals innerH and the
    // offset is 0.
    float y = padding.top + (innerH - total) * VerticalFactor(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        // Each child is aligned by its own width, so narrow and wide children may start at
        // different x.
        const float x = padding.left + (innerW - widths[i]) * HorizontalFactor(childAlignment);
        PlaceChild(*children[i], rect, x, y, widths[i], heights[i]);
        y += heights[i] + spacing;
    }
}

ULVO_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace ulvo
