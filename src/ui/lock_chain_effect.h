// The rattle of a locked card's chain when the player taps it.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/pointer_events.h"

namespace ulvo {

class LockChainEffect : public Component, public IPointerClickHandler {
    ULVO_COMPONENT(LockChainEffect)
public:
    static constexpr std::string_view LOCKED_STATE = "LockedFX";

    Handle<Animator> lockAnim;

    static void DescribeFields(FieldList<LockChainEffect>& fields);

    // Plays "LockedFX" when lockAnim is set.
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace ulvo
