/*
 * Draws one skill socket from two sources: level, running flag and elapsed time are read from
 * SkillManager, while the cool-down is kept here as an end in game time. While the skill runs,
 * SkillManager calls ShowRunning; when it ends, SetCooldown takes over and Update steps the
 * cool-down until the button is ready. RefreshLook rebuilds the whole look from that state, so a
 * button shown again needs no record of the frames it missed.
 */
#include "battle/skill_button.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "battle/skill_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/task/wait_cache.h"
#include "ui/audio/audio_manager.h"
#include "ui/button_courser.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Skill_Button)

void Skill_Button::DescribeFields(FieldList<Skill_Button>& f) {
    f("skillType", &Skill_Button::skillType);
    f("skillBtn", &Skill_Button::skillBtn);
    f("lockAnim", &Skill_Button::lockAnim);
    f("lockGO", &Skill_Button::lockGO);
    f("activeFX", &Skill_Button::activeFX);
    f("duration", &Skill_Button::duration);
    f("cooldownText", &Skill_Button::cooldownText);
    f("cooldownBack", &Skill_Button::cooldownBack);
    f("socket", &Skill_Button::socket);
    f("cooldownDuration", &Skill_Button::cooldownDuration);
}

namespace {

void PlaySound(SFX sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sound);
}

void PlayLock(Animator* lock, std::string_view state) {
    if (lock && lock->isActiveAndEnabled() && lock->HasState(state)) lock->Play(state);
}

}  // namespace

std::string Skill_Button::FormatCooldown(float secondsLeft) {
    // Strictly above 60: 125.7 gives 2:5, while exactly 60 gives 60.0 and a negative rest gives
    // 0.0.
    if (secondsLeft > 60) {
        const auto whole = static_cast<long>(std::floor(secondsLeft));
        return fmt::format("{}:{}", whole / 60, whole % 60);
    }
    return fmt::format("{:.1f}", std::max(secondsLeft, 0.0f));
}

void Skill_Button::SetClickable(bool clickable) {
    if (Button* button = skillBtn.Get()) button->interactable = clickable;
}

void Skill_Button::SetFill(float amount) {
    if (Image* fill = duration.Get()) fill->fillAmount = amount;
}

void Skill_Button::ShowLabel(bool show) {
    if (Text* label = cooldownText.Get()) label->gameObject()->SetActive(show);
    if (GameObject* back = cooldownBack.Get()) back->SetActive(show);
}

void Skill_Button::ShowSocket(bool shown) {
    if (CanvasGroup* group = socket.Get()) {
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
}

void Skill_Button::ShowActiveFX(bool on) {
    if (GameObject* fx = activeFX.Get()) fx->SetActive(on);
}

Task Skill_Button::Init() {
    if (skillType != ULVOSkill::NULL_) {
        // The handler holds a handle instead of this, so a click that comes when the component is
        // gone does nothing.
        Handle<Skill_Button> self = this;
        ButtonCourser::AddFunction(skillBtn.Get(), [self] {
            if (Skill_Button* b = self.Get()) b->OnClick();
        });
    }
    RefreshLook();
    co_await WaitCache::FixedUpdate();
}

void Skill_Button::ReInit() { RefreshLook(); }

void Skill_Button::OnEnable() { RefreshLook(); }

void Skill_Button::RefreshLook() {
    SkillManager* skills = SkillManager::Instance();
    const bool learned = skillType != ULVOSkill::NULL_ && skills && skills->Level(skillType) > 0;
    if (GameObject* lock = lockGO.Get()) lock->SetActive(!learned);
    ShowSocket(learned);
    // The order of the checks matters: a locked skill hides everything else, and a running one
    // goes before a cool-down.
    if (!learned) {
        SetClickable(false);
        ShowLabel(false);
        PlayLock(lockAnim.Get(), "LockedFX");
        SetFill(0);
        return;
    }
    if (skills->Running(skillType)) {
        const float d = SkillManager::Duration(skillType);
        const float left = d - skills->Elapsed(skillType);
        // Stays clickable while running: OnClick then shows the effect and plays the sound but
        // starts nothing.
        SetClickable(true);
        ShowRunning(left / d, left);
        return;
    }
    if (onCooldown) {
        // Also ends a cool-down that ran out while the button was hidden, and shows the ready look
        // at once.
        StepCooldown();
        return;
    }
    SetClickable(true);
    ShowLabel(false);
    SetFill(1);
}

void Skill_Button::OnClick() {
    ShowActiveFX(true);
    PlaySound(SFX::SKILL_USE);
    SkillManager* skills = SkillManager::Instance();
    if (!skills || skills->Running(skillType) || onCooldown) return;
    skills->StartSkill(skillType);
}

void Skill_Button::ShowRunning(float fractionLeft, float secondsLeft) {
    SetFill(fractionLeft);
    ShowLabel(true);
    if (Text* label = cooldownText.Get()) label->text = fmt::format("{:.1f}", std::max(secondsLeft, 0.0f));
}

void Skill_Button::SetCooldown(float t) {
    elapsedTime = 0;
    SetFill(0);
    // The label and the clickable state follow at the next StepCooldown; until then this flag
    // already keeps OnClick from starting the skill.
    onCooldown = true;
    cooldownDuration = t == 0 ? 30 : t;
    cooldownEnd = Time::time() + cooldownDuration;
}

float Skill_Button::CooldownLeft() const {
    return onCooldown ? static_cast<float>(std::max(0.0, cooldownEnd - Time::time())) : 0.0f;
}

void Skill_Button::Update() { StepCooldown(); }

void Skill_Button::StepCooldown() {
    if (!onCooldown) return;
    // Derived from the end time on each call, not summed from frames: of 30 seconds with 12 left,
    // 18 have passed, so the label reads 12.0 and the fill is 0.6.
    elapsedTime = cooldownDuration - CooldownLeft();
    // CooldownLeft stops at 0, so elapsedTime ends at exactly cooldownDuration and this test then
    // holds.
    if (elapsedTime >= cooldownDuration) {
        onCooldown = false;
        SetClickable(true);
        ShowLabel(false);
        SetFill(1);
        return;
    }
    SetClickable(false);
    ShowLabel(true);
    if (Text* label = cooldownText.Get()) label->text = FormatCooldown(cooldownDuration - elapsedTime);
    SetFill(elapsedTime / cooldownDuration);
}

void Skill_Button::Unlock() {
    if (gameObject()->activeInHierarchy()) {
        StartTask(ie_Unlock());
        return;
    }
    // The full-screen menu hides the bar: no chain to watch; being shown again refreshes the look.
    PlaySound(SFX::SKILL_UNLOCKED);
}

Task Skill_Button::ie_Unlock() {
    ShowSocket(true);  // the socket appears with its chain breaking
    // PlayLock skips an animator that is not active, so the overlay is switched on before the
    // state is asked for.
    if (GameObject* lock = lockGO.Get()) lock->SetActive(true);
    PlayLock(lockAnim.Get(), "ChainFX");
    PlaySound(SFX::SKILL_UNLOCKED);
    co_await WaitCache::Seconds(UNLOCK_SECONDS);
    // Looked up again, because the object may have gone during the wait.
    if (GameObject* lock = lockGO.Get()) lock->SetActive(false);
    SetClickable(true);
    SetFill(1);
}

void Skill_Button::ResetButton() {
    StopAllTasks();  // an unlock still playing must not open the button again
    SetFill(0);
    ShowActiveFX(false);
    SetClickable(false);
    cooldownDuration = 30;
    // cooldownEnd keeps its old value, which does not matter: it is read only while this flag is
    // set.
    onCooldown = false;
    elapsedTime = 0;
    ShowLabel(false);
    if (GameObject* lock = lockGO.Get()) lock->SetActive(true);
    PlayLock(lockAnim.Get(), "LockedFX");
    ShowSocket(false);
}

}  // namespace ulvo
