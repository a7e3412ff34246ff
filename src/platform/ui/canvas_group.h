// Fades and disables a whole UI subtree at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class CanvasGroup : public Component {
    ULVO_COMPONENT(CanvasGroup)
public:
    float alpha = 1;             // multiplies the alpha of everything below
    bool interactable = true;    // false: buttons below do not react
    bool blocksRaycasts = true;  // false: nothing below is hit by the pointer

    static void DescribeFields(FieldList<CanvasGroup>& f);

    // False when an enabled group on node or a parent is not interactable.
    static bool AllowsInteraction(const class GameObject* node);
};

}  // namespace ulvo
