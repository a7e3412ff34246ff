#include "ui/battle_cover.h"

#include "platform/ads/house_advert.h"
#include "ui/gacha_effect.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/ui_manager.h"

namespace ulvo {

bool BattleCover::AdvertShown() { return HouseAdvert::FullScreenShown(); }

bool BattleCover::CapsuleShown() {
    const UIManager* ui = UIManager::Instance();
    const InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    const GameObject* capsule = menu ? menu->gachaAnimation.Get() : nullptr;
    const GachaEffect* effect = capsule ? capsule->GetComponent<GachaEffect>() : nullptr;
    return effect && effect->isActiveAndEnabled();
}

}  // namespace ulvo
