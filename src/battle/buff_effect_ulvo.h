// The aura effects around the main hero while bulls-eye, make-it-rain or war cry run.
#pragma once

#include "battle/ulvo_skill.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class BuffEffect_ULVO : public Component {
    ULVO_COMPONENT(BuffEffect_ULVO)
public:
    Handle<GameObject> bullsEyeEffect;
    Handle<GameObject> makeItRainEffect;
    Handle<GameObject> warCryEffect;

    static void DescribeFields(FieldList<BuffEffect_ULVO>& fields);

    // Switches the aura of WAR_CRY, MAKE_IT_RAIN or BULLS_EYE on or off; other skills are ignored.
    void ActivateEffect(bool act, ULVOSkill skill);
    // All three off.
    void DisableAll();
};

}  // namespace ulvo
