/*
 * Keeps the shadow slashing by chaining: one random rig plays its clip once, and its completion
 * listener picks the next. Init has to run before the shadow is shown, or the chain ends after the
 * first slash.
 */
#include "battle/doppelganger_ulvo.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Doppelganger_ULVO)

void Doppelganger_ULVO::DescribeFields(FieldList<Doppelganger_ULVO>& f) {
    f("animList", &Doppelganger_ULVO::animList);
    f("referenceAnimList", &Doppelganger_ULVO::referenceAnimList);
}

void Doppelganger_ULVO::Init() {
    Handle<Doppelganger_ULVO> self = this;
    for (const Handle<SkeletonAnimation>& rig : animList)
        if (SkeletonAnimation* r = rig.Get())
            r->AddCompleteListener([self](const std::string&) {
                if (Doppelganger_ULVO* d = self.Get()) d->OnSlashEnd();
            });
}

bool Doppelganger_ULVO::IsShown() const { return gameObject()->activeSelf(); }

void Doppelganger_ULVO::SetShown(bool shown) {
    // Switched on first, because DriveDoppelgangerAnimation returns at once while the object is
    // off.
    gameObject()->SetActive(shown);
    if (shown) DriveDoppelgangerAnimation();
}

void Doppelganger_ULVO::DriveDoppelgangerAnimation() {
    if (!IsShown() || animList.empty()) return;
    for (const Handle<SkeletonAnimation>& rig : animList)
        if (SkeletonAnimation* r = rig.Get()) r->Hide();
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(animList.size())));
    SkeletonAnimation* rig = animList[index].Get();
    // A rig without a clip at its index stays hidden, and with no completion to follow, the chain
    // rests until SetShown(true).
    if (!rig || index >= referenceAnimList.size()) return;
    rig->Show();
    rig->Play(referenceAnimList[index], false);
}

void Doppelganger_ULVO::OnSlashEnd() {
    if (IsShown()) DriveDoppelgangerAnimation();
}

}  // namespace ulvo
