// The battle screen's three advert offers: a free shard, a bag of gold and free diamonds.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"

namespace ulvo {

// At most one offer shows at a time; accepting it hides it and asks the shop for the advert.
class SidePopUp_InGameTop : public Component {
    ULVO_COMPONENT(SidePopUp_InGameTop)
public:
    Handle<Button> popUpFreeGacha;
    Handle<Button> popUpFreeMoney;
    Handle<Button> popUpFreeDiamond;

    static void DescribeFields(FieldList<SidePopUp_InGameTop>& fields);

    // The offers of the running game's battle HUD, or null before the HUD is loaded.
    static SidePopUp_InGameTop* OnHud();

    // Staged: hides the offers, waits a frame, binds each button to its reward.
    Task Init();
    // True when no offer is shown.
    bool IsPopUpAvailable() const;
    void CallPopUpFreeGacha() { Offer(popUpFreeGacha); }
    void CallPopUpFreeMoney() { Offer(popUpFreeMoney); }
    void CallPopUpFreeDiamond() { Offer(popUpFreeDiamond); }
    // Withdraws every offer.
    void EndOffer();
    // The reward id of the offer shown ("shard", "scaled_money", "diamond_1"), or "" for none.
    std::string_view ShownReward() const;

private:
    void Offer(const Handle<Button>& button);
    void Bind(const Handle<Button>& button, std::string_view rewardId);
};

}  // namespace ulvo
