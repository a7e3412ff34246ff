/*
 * Answers on demand, keeping no state of its own, which full-screen layer is up, by asking the
 * live UI objects on each call. A missing manager, menu, window or panel counts as not shown.
 */
#include "ui/battle_cover.h"

#include "platform/ads/house_advert.h"
#include "ui/gacha_effect.h"
#include "ui/gacha_result.h"
#include "ui/how_to_play.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/main_modal_window.h"
#include "ui/ui_manager.h"

namespace ulvo {

bool BattleCover::AdvertShown() { return HouseAdvert::FullScreenShown(); }

bool BattleCover::CapsuleShown() {
    const GachaEffect* effect = GachaEffect::InMenu();
    return effect && effect->isActiveAndEnabled();
}

bool BattleCover::ModalShown() {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    const InGameUI_Bottom* menu = ui->gameMenu.Get();
    // The menu and its window may each be absent, and the gacha result is tested on its own, so it
    // still counts without them.
    const MainModalWindow* window = menu ? menu->mainModalWindow.Get() : nullptr;
    const GachaResult* result = ui->gachaResult.Get();
    return (window && window->gameObject()->activeInHierarchy()) ||
           (result && result->gameObject()->activeInHierarchy());
}

bool BattleCover::IntroShown() {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    const GameObject* panel = ui->loadingPanel.Get();
    const HowToPlay* htp = ui->htp.Get();
    return (panel && panel->activeInHierarchy()) || (htp && htp->gameObject()->activeInHierarchy());
}

}  // namespace ulvo
