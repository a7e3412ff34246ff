/*
 * Switches between an idle rig, a set of slash rigs and two skill rigs by hiding and showing them.
 * A tap starts a random slash, or joins animationQueue while animRunning is set; the completion
 * listeners registered by Init then play the next queued slash or go back to idle. A skill takes
 * the place of the slash rigs, and its end drops the slashes still queued. Init must run before
 * the first animation, because only its listeners lead to the code here that clears animRunning.
 */
#include "battle/ulvo_actor.h"

#include "battle/buff_effect_ulvo.h"
#include "battle/doppelganger_ulvo.h"
#include "battle/skill_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "progression/resource_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UlvoActor)

void UlvoActor::DescribeFields(FieldList<UlvoActor>& f) {
    f("mainSkeleton", &UlvoActor::mainSkeleton);
    f("superiorStrikeSkeleton", &UlvoActor::superiorStrikeSkeleton);
    f("spawnDoppelgangerSkeleton", &UlvoActor::spawnDoppelgangerSkeleton);
    f("superiorStrikeAnim", &UlvoActor::superiorStrikeAnim);
    f("spawnDoppelgangerAnim", &UlvoActor::spawnDoppelgangerAnim);
    f("idleAnim", &UlvoActor::idleAnim);
    f("animList", &UlvoActor::animList);
    f("referenceAnimList", &UlvoActor::referenceAnimList);
    f("doppelganger", &UlvoActor::doppelganger);
    f("auraBuffs", &UlvoActor::auraBuffs);
    f("doppelgangerTemplate", &UlvoActor::doppelgangerTemplate);
    f("doppelgangerOffset", &UlvoActor::doppelgangerOffset);
    f("auraTemplate", &UlvoActor::auraTemplate);
}

namespace {

// A copy of tpl under parent at a local position, or null.
GameObject* CreateChild(const TemplateRef& tpl, GameObject* parent, Vec3 local) {
    if (!tpl) return nullptr;
    GameObject* child = tpl->Instantiate(parent);
    child->transform.SetLocalPosition(local);
    return child;
}

}  // namespace

// Call once per actor: each call adds another set of listeners, and with two sets the end of one
// slash would take two entries off the queue.
void UlvoActor::Init() {
    Handle<UlvoActor> self = this;
    for (const Handle<SkeletonAnimation>& rig : animList)
        if (SkeletonAnimation* r = rig.Get())
            r->AddCompleteListener([self](const std::string&) {
                if (UlvoActor* u = self.Get()) u->OnSlashEnd();
            });
    // Each listener keeps a copy of its own rig handle, so that OnSkillEnd can tell the summoning
    // from the strike.
    for (Handle<SkeletonAnimation> skill : {superiorStrikeSkeleton, spawnDoppelgangerSkeleton})
        if (SkeletonAnimation* r = skill.Get())
            r->AddCompleteListener([self, skill](const std::string&) {
                if (UlvoActor* u = self.Get()) u->OnSkillEnd(skill.Get());
            });
    if (!doppelganger)
        if (GameObject* shadow = CreateChild(doppelgangerTemplate, gameObject(), doppelgangerOffset))
            doppelganger = shadow->GetComponent<Doppelganger_ULVO>();
    if (!auraBuffs)
        if (GameObject* auras = CreateChild(auraTemplate, gameObject(), {0, 0, 0}))
            auraBuffs = auras->GetComponent<BuffEffect_ULVO>();
    if (Doppelganger_ULVO* shadow = doppelganger.Get()) {
        shadow->Init();
        shadow->SetShown(false);
    }
    if (BuffEffect_ULVO* auras = auraBuffs.Get()) auras->DisableAll();
}

void UlvoActor::HideSlashRigs() {
    for (const Handle<SkeletonAnimation>& rig : animList)
        if (SkeletonAnimation* r = rig.Get()) r->Hide();
}

// The same index picks the rig and its animation name, so animList and referenceAnimList must be
// kept in the same order. The pooled effect is spawned at the hero's x and z even when there is no
// rig to play.
void UlvoActor::PlaySlash(int index) {
    SkeletonAnimation* rig = animList[static_cast<size_t>(index)].Get();
    if (rig && static_cast<size_t>(index) < referenceAnimList.size()) {
        rig->Show();
        rig->Play(referenceAnimList[static_cast<size_t>(index)], false);
    }
    if (ResourceManager* registry = ResourceManager::Instance()) {
        const Vec3 at = transform().position();
        registry->SpawnFromPool("Slash", {at.x, SLASH_EFFECT_HEIGHT, at.z});
    }
}

void UlvoActor::DriveAttackAnimation() {
    if (animList.empty()) return;
    // The choice is made at the tap, not at playback, so a queued slash keeps the index drawn
    // here.
    const int index = Random::Range(0, static_cast<int>(animList.size()));
    if (animRunning) {
        animationQueue.push_back({index});
        return;
    }
    if (SkeletonAnimation* idle = mainSkeleton.Get()) idle->Hide();
    HideSlashRigs();
    animRunning = true;
    PlaySlash(index);
}

void UlvoActor::ReturnToIdle() {
    if (SkeletonAnimation* idle = mainSkeleton.Get()) {
        idle->Show();
        idle->Play(idleAnim, true);
    }
    animRunning = false;
}

// animRunning stays set from one queued slash to the next: with two waiting, the first two ends
// each start one and the third returns to idle.
void UlvoActor::OnSlashEnd() {
    HideSlashRigs();
    if (animationQueue.empty()) {
        ReturnToIdle();
        return;
    }
    const int index = animationQueue.front().index;
    animationQueue.pop_front();
    PlaySlash(index);
}

void UlvoActor::DriveSuperiorStrikeAnimation() {
    if (SkeletonAnimation* idle = mainSkeleton.Get()) idle->Hide();
    if (SkeletonAnimation* summon = spawnDoppelgangerSkeleton.Get()) summon->Hide();
    HideSlashRigs();
    if (SkeletonAnimation* strike = superiorStrikeSkeleton.Get()) {
        strike->Show();
        strike->Play(superiorStrikeAnim, false);
    }
    // Makes taps during the strike join the queue instead of playing over it.
    animRunning = true;
}

// Starting does not show the shadow yet; OnSkillEnd does that once the summoning animation
// completes. Stopping hides it at once.
void UlvoActor::DriveDoppelgangerAnimation(bool act) {
    if (act) DriveSpawnDoppelgangerAnimation();
    else if (Doppelganger_ULVO* shadow = doppelganger.Get()) shadow->SetShown(false);
}

void UlvoActor::DriveSpawnDoppelgangerAnimation() {
    if (SkeletonAnimation* idle = mainSkeleton.Get()) idle->Hide();
    // The summoning may cut in on a strike, so that rig is hidden too, just as the strike hides
    // the summoning rig.
    if (SkeletonAnimation* strike = superiorStrikeSkeleton.Get()) strike->Hide();
    HideSlashRigs();
    if (SkeletonAnimation* summon = spawnDoppelgangerSkeleton.Get()) {
        summon->Show();
        summon->Play(spawnDoppelgangerAnim, false);
    }
    animRunning = true;
}

// Taps made during a skill are dropped, not played late: with three slashes queued, all three are
// cleared here and the hero goes straight to idle.
void UlvoActor::OnSkillEnd(SkeletonAnimation* skillRig) {
    HideSlashRigs();
    ClearAnimationQueue();
    ReturnToIdle();
    if (skillRig) skillRig->Hide();
    // The summoning ends by bringing in the shadow, unless the skill was stopped meanwhile.
    if (skillRig && skillRig == spawnDoppelgangerSkeleton.Get())
        if (SkillManager* skills = SkillManager::Instance(); skills && skills->doppelganger)
            if (Doppelganger_ULVO* shadow = doppelganger.Get()) shadow->SetShown(true);
}

}  // namespace ulvo
