// Stacks children top to bottom: a list.
#pragma once

#include "platform/core/component_type.h"
#include "platform/ui/layout_group.h"

namespace ulvo {

// Children are stacked in sibling order. A controlled axis takes the child's preferred size
// (platform/ui/ui_layout.h); an uncontrolled one keeps the child's own size. Force-expand widens
// controlled children to the inner width, or shares spare height among them.
class VerticalLayoutGroup : public LayoutGroup {
    ULVO_COMPONENT(VerticalLayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    static void DescribeFields(FieldList<VerticalLayoutGroup>& f);

    float CalculateSize(int axis, bool minimum) override;
    void Arrange(const Rect& rect) override;

private:
    float ChildWidth(RectTransform& child, float innerWidth, bool minimum) const;
    float ChildHeight(RectTransform& child, float width, bool minimum) const;
};

}  // namespace ulvo
