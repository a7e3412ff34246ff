// Fades and disables a whole UI subtree at once.
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"

namespace ulvo {

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha);
    f("interactable", &CanvasGroup::interactable);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// One blocking group anywhere up the chain is enough; a permissive group nearer to node cannot
// override it. Disabled groups are passed over, and a null node counts as allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* node) {
    for (const GameObject* n = node; n; n = n->parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

ULVO_REGISTER_COMPONENT(CanvasGroup)

}  // namespace ulvo
