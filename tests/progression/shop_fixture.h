// The started game with the shop, the advert manager, the offer buttons and the house advert's card.
#pragma once

#include "platform/ads/advert_card.h"
#include "platform/ads/advert_settings.h"
#include "platform/ads/advert_worker.h"
#include "progression/ads_manager.h"
#include "progression/shop_manager.h"
#include "ui/gacha_fixture.h"
#include "ui/in_game_ui_top.h"
#include "ui/side_pop_up_in_game_top.h"

namespace ulvo::testing {

class ShopFixture : public GachaFixture {
protected:
    // Adverts as this test wants them, installed before the game starts loading them.
    virtual AdvertSettings Adverts() const { return {true, AdvertFailure::NONE, 2}; }

    void SetUp() override {
        AdvertSettings::Install(Adverts());
        GachaFixture::SetUp();
        Settle();
    }
    void TearDown() override {
        GachaFixture::TearDown();
        AdvertSettings::Install({});
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }
    AdsManager& Ads() { return *AdsManager::Instance(); }
    SidePopUp_InGameTop& Offers() { return *UIManager::Instance()->uiGame->popUpSide.Get(); }
    // The house advert's card on screen, or null.
    AdvertCard* Card() {
        GameObject* canvas = UIManager::Instance()->masterCanvas.Get();
        GameObject* card = canvas ? canvas->Find("HouseAdvert") : nullptr;
        return card && !card->IsDestroyed() ? card->GetComponent<AdvertCard>() : nullptr;
    }
    // Lets the provider's thread deliver what it has, then the frame loop act on it.
    void Settle() {
        AdvertWorker::Shared().WaitIdle();
        Frame();
    }
    // Plays the advert's countdown out and presses its close button.
    void WatchToTheEnd() {
        ASSERT_TRUE(Card());
        Seconds(Adverts().countdownSeconds + 0.1);
        ASSERT_TRUE(Card()->CloseIsLive());
        Card()->closeButton->onClick.Invoke();
        Settle();
    }
    void SetDiamonds(int32_t diamonds) { Game().playerData->diamond = std::to_string(diamonds); }
    BigInteger Money() { return BigInteger::Parse(Game().playerData->money); }
    // Taps the capsule open and skips its burst.
    void OpenCapsule() {
        for (int i = 0; i < 6; ++i) TapCapsule();
    }
};

}  // namespace ulvo::testing
