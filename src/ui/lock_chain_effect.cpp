/*
 * Answers a pointer click by playing the locked state on the chain's animator, if one is set.
 */
#include "ui/lock_chain_effect.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LockChainEffect)

void LockChainEffect::DescribeFields(FieldList<LockChainEffect>& f) { f("lockAnim", &LockChainEffect::lockAnim); }

void LockChainEffect::OnPointerClick(PointerEventData&) {
    if (Animator* anim = lockAnim.Get()) anim->Play(LOCKED_STATE);
}

}  // namespace ulvo
