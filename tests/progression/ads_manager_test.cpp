// Tests of the advert manager's hand-off: the provider's thread only sets flags, and the reward
// runs on the frame loop after the advert closes, only when it was earned.
#include "progression/ads_manager.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "progression/shop_fixture.h"

namespace ulvo::testing {
namespace {

class AdsManagerTest : public ShopFixture {
protected:
    int earned = 0, cancelled = 0;
    void ShowAdvert() {
        Ads().ShowRewardedVideo([this] { ++earned; }, [this] { ++cancelled; });
        Frame();
    }
};

TEST_F(AdsManagerTest, AnAdvertWatchedToTheEndPaysOnTheFrameLoopOnceAndTheNextOneLoads) {
    ASSERT_TRUE(Ads().IsRewardedVideoReady());
    ShowAdvert();
    ASSERT_TRUE(Card());
    EXPECT_FALSE(Card()->CloseIsLive());
    Card()->closeButton->onClick.Invoke();  // not live yet: nothing happens
    Seconds(Adverts().countdownSeconds + 0.1);
    Card()->closeButton->onClick.Invoke();
    AdvertWorker::Shared().WaitIdle();
    // Delivered, but not yet acted on: that is the frame loop's part.
    EXPECT_TRUE(Ads().claimRewarded);
    EXPECT_TRUE(Ads().closeRewarded);
    EXPECT_EQ(earned, 0);
    Frame();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(Ads().claimRewarded);
    EXPECT_FALSE(Ads().closeRewarded);
    Settle();
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
    EXPECT_FALSE(Card());
}

TEST_F(AdsManagerTest, AnAdvertClosedEarlyCancels) {
    ShowAdvert();
    ASSERT_TRUE(Card());
    Input::FeedKey(Key::Escape, true);  // closes the card before its countdown has run out
    loop().RunFrame(kFrame);
    Input::BeginFrame();
    Input::FeedKey(Key::Escape, false);
    Settle();
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(Card());
}

TEST_F(AdsManagerTest, TheInterstitialAndTheBannerShowWhenLoadedAndPayNothing) {
    // The first call asks for one (it shows at once if the provider was quick); a showing
    // interstitial is not shown twice.
    Ads().ShowInterstitial();
    Settle();
    Ads().ShowInterstitial();
    Frame();
    std::vector<AdvertCard*> cards;
    UIManager::Instance()->masterCanvas->GetComponentsInChildren(cards);
    EXPECT_EQ(cards.size(), 1u);
    WatchToTheEnd();
    EXPECT_FALSE(Card());
    EXPECT_EQ(earned + cancelled, 0);

    Ads().ShowBanner();
    Settle();
    Frame();
    GameObject* banner = UIManager::Instance()->masterCanvas->Find("HouseBanner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeSelf());
    Ads().HideBanner();
    Frame();
    EXPECT_FALSE(banner->activeSelf());
    Ads().ShowBanner();
    EXPECT_TRUE(banner->activeSelf());
}

class AdsWithoutRewardTest : public AdsManagerTest {
protected:
    AdvertSettings Adverts() const override { return {true, AdvertFailure::NO_REWARD, 2}; }
};

TEST_F(AdsWithoutRewardTest, AnAdvertClosedWithoutTheEarnedEventCancels) {
    ShowAdvert();
    WatchToTheEnd();
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(cancelled, 1);
}

class AdsFailingToLoadTest : public AdsManagerTest {
protected:
    AdvertSettings Adverts() const override { return {true, AdvertFailure::LOAD, 2}; }
};

TEST_F(AdsFailingToLoadTest, WithNoAdvertLoadedNothingShowsAndBothActionsAreDropped) {
    EXPECT_FALSE(Ads().IsRewardedVideoReady());
    ShowAdvert();
    Settle();
    EXPECT_FALSE(Card());
    EXPECT_FALSE(Ads().actionEarnReward);
    EXPECT_FALSE(Ads().actionCancelReward);
    Seconds(5);
    EXPECT_EQ(earned + cancelled, 0);
}

}  // namespace
}  // namespace ulvo::testing
