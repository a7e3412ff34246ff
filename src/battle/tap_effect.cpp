/*
 * Runs short visual effects on a clock: OnStart arms an effect, Update adds frame time, and at the
 * end of the lifetime the object is switched off, not destroyed, so it can be started again.
 * SlashEffect adds a random choice among variants through the restart and expire hooks.
 * AnimatorEffect instead waits for the length of a clip, spawns a pooled tap effect and destroys
 * its own object.
 */
#include "battle/tap_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "progression/resource_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TapEffect)
ULVO_REGISTER_COMPONENT(SlashEffect)
ULVO_REGISTER_COMPONENT(AnimatorEffect)

void TapEffect::DescribeFields(FieldList<TapEffect>& f) { f("lifetime", &TapEffect::lifetime); }

void SlashEffect::DescribeFields(FieldList<SlashEffect>& f) {
    f("lifetime", &SlashEffect::lifetime);
    f("slashList", &SlashEffect::slashList);
}

void AnimatorEffect::DescribeFields(FieldList<AnimatorEffect>& f) { f("clip", &AnimatorEffect::clip); }

void TapEffect::OnStart() {
    if (onTap) {
        // Still running from a previous use: restart its visuals.
        OnRestart();
        gameObject()->SetActive(false);
        gameObject()->SetActive(true);
    }
    onTap = true;
    elapsedTime = 0;
}

void TapEffect::Update() {
    elapsedTime += Time::deltaTime();
    if (elapsedTime < lifetime) return;
    onTap = false;
    elapsedTime = 0;
    OnExpire();
    gameObject()->SetActive(false);
}

void SlashEffect::HideVariants() {
    for (const Handle<GameObject>& variant : slashList)
        if (GameObject* v = variant.Get()) v->SetActive(false);
}

void SlashEffect::OnStart() {
    // The base call must come first, because on a restart it hides every variant, including one
    // chosen before it.
    TapEffect::OnStart();
    if (slashList.empty()) return;
    if (GameObject* chosen = slashList[static_cast<size_t>(Random::Range(0, static_cast<int>(slashList.size())))].Get())
        chosen->SetActive(true);
}

void AnimatorEffect::Update() {
    elapsedTime += Time::deltaTime();
    if (!clip || elapsedTime < clip->length) return;
    if (ResourceManager* registry = ResourceManager::Instance()) registry->SpawnFromPool("Tap", {0, 3.5f, 11});
    Destroy(gameObject());
}

}  // namespace ulvo
