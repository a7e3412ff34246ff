/*
 * Maps each of three skills to one aura object and switches that object on or off, so DisableAll
 * is just three calls of ActivateEffect.
 */
#include "battle/buff_effect_ulvo.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(BuffEffect_ULVO)

void BuffEffect_ULVO::DescribeFields(FieldList<BuffEffect_ULVO>& f) {
    f("bullsEyeEffect", &BuffEffect_ULVO::bullsEyeEffect);
    f("makeItRainEffect", &BuffEffect_ULVO::makeItRainEffect);
    f("warCryEffect", &BuffEffect_ULVO::warCryEffect);
}

void BuffEffect_ULVO::ActivateEffect(bool act, ULVOSkill skill) {
    Handle<GameObject>* aura = nullptr;
    switch (skill) {
        case ULVOSkill::WAR_CRY: aura = &warCryEffect; break;
        case ULVOSkill::MAKE_IT_RAIN: aura = &makeItRainEffect; break;
        case ULVOSkill::BULLS_EYE: aura = &bullsEyeEffect; break;
        // Returning here keeps aura from being dereferenced while it is still null.
        default: return;
    }
    // An aura that is not assigned or already gone is skipped.
    if (GameObject* go = aura->Get()) go->SetActive(act);
}

void BuffEffect_ULVO::DisableAll() {
    for (ULVOSkill skill : {ULVOSkill::WAR_CRY, ULVOSkill::MAKE_IT_RAIN, ULVOSkill::BULLS_EYE})
        ActivateEffect(false, skill);
}

}  // namespace ulvo
