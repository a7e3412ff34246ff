/*
 * Passes a draw's outcome on to the result screen or to the legendary effect in the menu. It holds
 * two plain pointers and no state of its own, so ShowLegendary and HideLegendary have to be paired
 * by the caller.
 */
#include "ui/gacha_reveal.h"

#include "platform/core/game_object.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/legendary_summon_effect.h"
#include "ui/main_modal_window.h"

namespace ulvo {

void GachaReveal::ShowOne(const VARNHero& hero, int32_t shard) const {
    if (result_) result_->ShowSingle(hero, shard);
}

void GachaReveal::ShowMany(const std::vector<VARNHero>& heroes) const {
    if (result_) result_->ShowMulti(heroes);
}

LegendarySummonEffect* GachaReveal::Effect() const {
    GameObject* effect = menu_ ? menu_->legendarySummon.Get() : nullptr;
    return effect ? effect->GetComponent<LegendarySummonEffect>() : nullptr;
}

TaskHandle GachaReveal::ShowLegendary(int32_t heroId) const {
    LegendarySummonEffect* effect = Effect();
    // Checked before anything is shown, so a missing effect does not leave an empty modal window
    // open. A non-null effect also proves menu_ non-null for the next line.
    if (!effect) return {};
    if (MainModalWindow* modal = menu_->mainModalWindow.Get()) modal->gameObject()->SetActive(true);
    effect->gameObject()->SetActive(true);
    return effect->StartTask(effect->AsyncShow(heroId));
}

void GachaReveal::HideLegendary() const {
    if (!menu_) return;
    if (MainModalWindow* modal = menu_->mainModalWindow.Get()) modal->gameObject()->SetActive(false);
    if (GameObject* effect = menu_->legendarySummon.Get()) effect->SetActive(false);
}

}  // namespace ulvo
