// The advertising manager: the rewarded advert behind the battle screen's offers, an interstitial
// and a banner, over the house-advert provider.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/house_advert.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_singleton.h"

namespace ulvo {

// The provider reports its events on its own thread; the handlers only set flags, and Update (on
// the frame loop) requests the next advert and runs the reward actions. So a reward is granted on
// the frame loop after its advert closes, and only when the provider reported it earned.
class AdsManager : public Component, public SceneSingleton<AdsManager> {
    ULVO_COMPONENT(AdsManager)
public:
    std::unique_ptr<HouseAdvert> interstitialAd;
    std::unique_ptr<HouseAdvert> rewardedAd;
    std::unique_ptr<HouseAdvert> bannerAd;
    std::string INTERSTITIAL_ANDROID;
    std::string REWARDED_VIDEO_ANDROID;
    std::string BANNER_ANDROID;
    std::function<void()> actionEarnReward;
    std::function<void()> actionCancelReward;
    std::atomic<bool> claimRewarded{false};
    std::atomic<bool> closeRewarded{false};

    AdsManager() = default;
    AdsManager(const AdsManager& other);

    static void DescribeFields(FieldList<AdsManager>& fields);

    // Shows the rewarded advert: earned runs when it was watched to the end, cancelled when it was
    // closed before. With none loaded, a new one is requested and both actions are dropped.
    void ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled);
    bool IsRewardedVideoReady() const;
    void ShowInterstitial();
    bool IsInterstitialLoaded() const;
    // Shows the banner at the top of the screen (once loaded); HideBanner hides it.
    void ShowBanner();
    void HideBanner();

    // The provider's state for the state dump: the rewarded advert's status and the two flags.
    std::string_view RewardedStatus() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int UpdateOrder() const override { return 40; }  // after the heroes, before the HUD

private:
    void RequestRewarded();
    void RequestInterstitial();
    void RequestBanner();
    void RequestAgainWhenAsked();

    // Set by the provider's thread: the next advert of a kind is to be requested.
    std::atomic<bool> rewardedWanted_{false};
    std::atomic<bool> interstitialWanted_{false};
    std::atomic<bool> bannerWanted_{false};
    std::atomic<bool> rewardedLoaded_{false};  // a load to log on the frame loop
    bool bannerShown_ = false;                 // ShowBanner was called last, not HideBanner
};

}  // namespace ulvo
