// The main hero ULVO: one slash animation per tap, queued while one plays, idle when the queue is dry.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/object_template.h"

namespace ulvo {

// One queued slash: the position of its rig in animList.
struct ULVO_AnimationInfo {
    int index = 0;
};

class BuffEffect_ULVO;
class Doppelganger_ULVO;

class UlvoActor : public Component {
    ULVO_COMPONENT(UlvoActor)
public:
    Handle<SkeletonAnimation> mainSkeleton;
    Handle<SkeletonAnimation> superiorStrikeSkeleton;
    Handle<SkeletonAnimation> spawnDoppelgangerSkeleton;
    std::string superiorStrikeAnim;
    std::string spawnDoppelgangerAnim;
    std::string idleAnim;
    std::vector<Handle<SkeletonAnimation>> animList;
    std::vector<std::string> referenceAnimList;
    Handle<Doppelganger_ULVO> doppelganger;  // the shadow copy of the doppelganger skill
    Handle<BuffEffect_ULVO> auraBuffs;       // the auras of the running skills
    // When doppelganger / auraBuffs are not set, Init creates them under the hero from these.
    TemplateRef doppelgangerTemplate;
    Vec3 doppelgangerOffset{-1.4f, 0.15f, 0.5f};  // local position of the created shadow
    TemplateRef auraTemplate;
    std::deque<ULVO_AnimationInfo> animationQueue;
    bool animRunning = false;

    static void DescribeFields(FieldList<UlvoActor>& fields);

    // Registers the end-of-animation handlers on every rig, initialises the shadow (hidden) and
    // switches the auras off.
    void Init();
    void DriveAttackAnimation();
    void ClearAnimationQueue() { animationQueue.clear(); }
    void DriveSuperiorStrikeAnimation();
    void DriveDoppelgangerAnimation(bool act);
    void DriveSpawnDoppelgangerAnimation();

    // Height at which slash effects appear.
    static constexpr float SLASH_EFFECT_HEIGHT = 1.1f;

private:
    void HideSlashRigs();
    void PlaySlash(int index);
    void ReturnToIdle();
    void OnSlashEnd();
    void OnSkillEnd(SkeletonAnimation* skillRig);
};

}  // namespace ulvo
