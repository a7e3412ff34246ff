/*
 * Runs three reward buttons beside the HUD, with Offer showing one only while none is up. No field
 * records the current offer: the active flags of the buttons' nodes are the state, and
 * IsPopUpAvailable and ShownReward read it back from them. Init has to run before the buttons do
 * anything, since it binds each one to its reward id.
 */
#include "ui/side_pop_up_in_game_top.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "progression/shop_manager.h"
#include "ui/button_courser.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SidePopUp_InGameTop)

SidePopUp_InGameTop* SidePopUp_InGameTop::OnHud() {
    InGameUI_Top* hud = UIManager::Hud();
    return hud ? hud->popUpSide.Get() : nullptr;
}

namespace {

// A missing button counts as not shown, so it does not block an offer.
bool Shown(const Handle<Button>& button) {
    const Button* b = button.Get();
    return b && b->gameObject()->activeSelf();
}

void Hide(const Handle<Button>& button) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(false);
}

}  // namespace

void SidePopUp_InGameTop::DescribeFields(FieldList<SidePopUp_InGameTop>& f) {
    f("popUpFreeGacha", &SidePopUp_InGameTop::popUpFreeGacha);
    f("popUpFreeMoney", &SidePopUp_InGameTop::popUpFreeMoney);
    f("popUpFreeDiamond", &SidePopUp_InGameTop::popUpFreeDiamond);
}

Task SidePopUp_InGameTop::Init() {
    // Hidden before the wait, so that no button stands there during the frame in which it has no
    // handler yet.
    EndOffer();
    co_await NextFrame();
    Bind(popUpFreeGacha, "shard");
    Bind(popUpFreeMoney, "scaled_money");
    Bind(popUpFreeDiamond, "diamond_1");
}

void SidePopUp_InGameTop::Bind(const Handle<Button>& button, std::string_view rewardId) {
    Button* b = button.Get();
    if (!b) return;
    // The handler outlives this call, so it keeps its own copy of the id instead of the view.
    ButtonCourser::AddFunction(b, [button, id = std::string(rewardId)] {
        // Hidden first, which frees the place for the next offer even without a ShopManager.
        Hide(button);
        if (ShopManager* shop = ShopManager::Instance()) shop->GetStuffFromAds(id);
    });
}

bool SidePopUp_InGameTop::IsPopUpAvailable() const {
    return !Shown(popUpFreeGacha) && !Shown(popUpFreeMoney) && !Shown(popUpFreeDiamond);
}

void SidePopUp_InGameTop::Offer(const Handle<Button>& button) {
    // An offer made while another is shown is dropped, not queued.
    if (!IsPopUpAvailable()) return;
    if (Button* b = button.Get()) b->gameObject()->SetActive(true);
}

void SidePopUp_InGameTop::EndOffer() {
    Hide(popUpFreeGacha);
    Hide(popUpFreeMoney);
    Hide(popUpFreeDiamond);
}

// The ids must stay the same as those bound in Init; the result is empty while no offer is shown.
std::string_view SidePopUp_InGameTop::ShownReward() const {
    if (Shown(popUpFreeGacha)) return "shard";
    if (Shown(popUpFreeMoney)) return "scaled_money";
    if (Shown(popUpFreeDiamond)) return "diamond_1";
    return {};
}

}  // namespace ulvo
