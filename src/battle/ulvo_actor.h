// The main hero ULVO: one slash animation per tap, queued while one plays, idle when the queue is dry.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// One queued slash: the position of its rig in animList.
struct ULVO_AnimationInfo {
    int index = 0;
};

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
    std::deque<ULVO_AnimationInfo> animationQueue;
    bool animRunning = false;

    static void DescribeFields(FieldList<UlvoActor>& fields);

    // Registers the end-of-animation handlers on every rig.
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
