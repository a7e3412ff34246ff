/*
 * Carries one draw from its first tap to its reward, steered by the tap count and three flags.
 * Init resets them and stores the ending action, Tap counts until it starts Show, and Show waits
 * out the burst. The wait running out, a tap during the burst, a disable and a newer draw all lead
 * to SkipAnimation, the one place that takes the action out and runs it.
 */
#include "ui/gacha_effect.h"

#include <string>

#include "platform/core/game_object.h"
#include "ui/audio/audio_manager.h"
#include "ui/helpers.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(GachaEffect)

GachaEffect* GachaEffect::InMenu() {
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    GameObject* capsule = menu ? menu->gachaAnimation.Get() : nullptr;
    return capsule ? capsule->GetComponent<GachaEffect>() : nullptr;
}

namespace {

void PlaySound(SFX clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(clip);
}

SFX BurstSound(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return SFX::GACHA_RARE;
        case HeroRarity::Legendary: return SFX::GACHA_LEGENDARY;
        default: return SFX::GACHA_NORMAL;
    }
}

}  // namespace

void GachaEffect::DescribeFields(FieldList<GachaEffect>& f) {
    f("anim", &GachaEffect::anim);
    f("tapArea", &GachaEffect::tapArea);
    f("tapHint", &GachaEffect::tapHint);
    f("tapLimit", &GachaEffect::tapLimit);
}

std::string_view GachaEffect::BurstState(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return "Gacha_Rare";
        case HeroRarity::Legendary: return "Gacha_Legendary";
        default: return "Gacha_Normal";
    }
}

float GachaEffect::BurstSeconds(HeroRarity rarity) { return rarity == HeroRarity::Legendary ? 2.4f : 1.5f; }

void GachaEffect::Awake() {
    if (Button* area = tapArea.Get()) area->onClick.AddListener([this] { Tap(); });
}

void GachaEffect::Open(HeroRarity rarity, std::function<void()> after) {
    // Ended here and not left to Init: SkipAnimation hides the capsule and its window, which would
    // undo the two activations below.
    if (pending_) SkipAnimation();
    if (GameObject* window = gameObject()->parent()) window->SetActive(true);
    gameObject()->SetActive(true);
    Init(rarity, std::move(after));
}

void GachaEffect::Init(HeroRarity rarity, std::function<void()> after) {
    // A draw still waiting for its taps ends first: its reward is not lost to the next one.
    if (pending_) SkipAnimation();
    tap = 0;
    exploded = false;
    skipped = false;
    currentRarity = rarity;
    afterShow = std::move(after);
    pending_ = true;
    if (Animator* a = anim.Get()) a->Play("Gacha_Idle");
    ShowTapHint();
}

void GachaEffect::ShowTapHint() {
    Text* hint = tapHint.Get();
    if (!hint) return;
    hint->gameObject()->SetActive(!exploded);
    // After 2 of 5 taps the hint ends in x3; the clamp below keeps a negative count off the
    // screen.
    const int32_t left = tapLimit - tap;
    hint->text = "Tap to open! x" + std::to_string(left > 0 ? left : 0);
}

void GachaEffect::Tap() {
    ++tap;
    if (!exploded) {
        if (Animator* a = anim.Get()) a->Play("Gacha_Tap");
        PlaySound(SFX::GACHA_TAP);
    } else if (!skipped) {
        SkipAnimation();
    }
    // With a limit of 5, taps 1 to 4 only shake and the fifth also bursts. If the skip above ran
    // an action that opened another draw, tap is back at 0 here, so this click does not count
    // towards it.
    if (tap >= tapLimit && !exploded) {
        exploded = true;
        StartTask(Show(currentRarity));
    }
    ShowTapHint();
}

Task GachaEffect::Show(HeroRarity rarity) {
    if (Animator* a = anim.Get()) a->Play(BurstState(rarity));
    PlaySound(BurstSound(rarity));
    co_await Helpers::WaitForSeconds(BurstSeconds(rarity));
    if (!skipped) SkipAnimation();
}

void GachaEffect::SkipAnimation() {
    if (skipped) return;
    // Both flags change before the capsule is hidden, so the OnDisable that hiding brings on finds
    // no pending draw.
    skipped = true;
    pending_ = false;
    // Hidden before the action runs, so that an action may open the next draw at once.
    std::function<void()> action = std::move(afterShow);
    // The action runs from a local, so an Init inside it can store a new one without destroying
    // the function being run. A moved-from std::function has no specified content, hence the
    // reset.
    afterShow = nullptr;
    gameObject()->SetActive(false);
    if (GameObject* window = gameObject()->parent()) window->SetActive(false);
    if (action) action();
}

void GachaEffect::OnDisable() {
    // Closed early (Escape): the draw is already paid for, so the reward still follows.
    if (pending_ && !gameObject()->IsDestroyed()) SkipAnimation();
}

std::string_view GachaEffect::State() const {
    if (!gameObject()->activeInHierarchy()) return pending_ ? "waiting" : "closed";
    if (!exploded) return "waiting";
    return skipped ? "done" : "burst";
}

}  // namespace ulvo
