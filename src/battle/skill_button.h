// One round button of the skill bar: starts its skill, shows the lock, the running time and the cool-down.
#pragma once

#include <string>

#include "battle/ulvo_skill.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class Skill_Button : public Component {
    ULVO_COMPONENT(Skill_Button)
public:
    // Seconds the lock's chain animation plays before an unlocked button becomes clickable.
    static constexpr float UNLOCK_SECONDS = 0.9f;

    ULVOSkill skillType = ULVOSkill::NULL_;
    Handle<Button> skillBtn;
    Handle<Animator> lockAnim;    // plays "LockedFX" while locked, "ChainFX" when unlocked
    Handle<GameObject> lockGO;    // the lock overlay
    Handle<GameObject> activeFX;  // shown from a click until the skill ends
    Handle<Image> duration;       // radial fill: running time left, then cool-down progress
    Handle<Text> cooldownText;
    Handle<GameObject> cooldownBack;  // optional backing shown with the label
    // The whole socket, invisible and let through by taps until the skill is learned: five locked
    // sockets would stand on the battlefield from the first second.
    Handle<CanvasGroup> socket;
    bool onCooldown = false;
    float elapsedTime = 0;        // seconds of cool-down passed, as of the last time it was shown
    float cooldownDuration = 30;  // seconds
    double cooldownEnd = 0;       // game time at which the cool-down ends

    static void DescribeFields(FieldList<Skill_Button>& fields);

    // Staged start-up: registers the click handler (real skills) and shows the locked or learned look.
    Task Init();
    // The same look again without registering the handler (after the skill levels changed).
    void ReInit();
    // A click: the effect and sound always; the skill starts unless it runs or cools down.
    void OnClick();
    // Starts a cool-down of t seconds (30 when t is 0), counted in game time whether the button is
    // shown or not.
    void SetCooldown(float t);
    // Game seconds of cool-down left, shown or not; 0 when none.
    float CooldownLeft() const;
    // The chain animation, then after UNLOCK_SECONDS the lock goes and the button becomes clickable;
    // while the bar is hidden the button is simply learned when it is shown again.
    void Unlock();
    // Back to locked: fill empty, effect off, not clickable, no cool-down, label hidden.
    void ResetButton();
    // While the skill runs: the fill shows the fraction left and the label the seconds left.
    void ShowRunning(float fractionLeft, float secondsLeft);
    void ShowActiveFX(bool on);

    // The cool-down label for the seconds left: above 60 "m:s" without leading zeros (9:5),
    // otherwise seconds with one decimal (59.9).
    static std::string FormatCooldown(float secondsLeft);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowSocket(bool shown);
    // Locked, running, cooling down or ready, from the skill's level, its running time and the
    // cool-down's end: what the button must show after it was hidden.
    void RefreshLook();
    void StepCooldown();
    void SetClickable(bool clickable);
    void SetFill(float amount);
    void ShowLabel(bool show);
    Task ie_Unlock();
};

}  // namespace ulvo
