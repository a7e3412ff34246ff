/*
 * Requests, shows and replaces a rewarded advert, an interstitial and a banner. Start asks for the
 * rewarded one; the other two are first requested when they are to be shown. Provider events raise
 * flags, and Update answers them by putting a new advert in place of the old one. The two reward
 * actions wait in members from ShowRewardedVideo until Update sees the advert closed.
 */
#include "progression/ads_manager.h"

#include "platform/ads/advert_worker.h"
#include "platform/core/game_object.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(AdsManager)

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, as substr would throw on npos; otherwise " ab 1\n" becomes "ab 1",
    // inner blanks kept.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A new advert of the kind, already asked for.
std::unique_ptr<HouseAdvert> Requested(AdvertKind kind, const std::string& unitId, AdvertCallbacks events) {
    // The callbacks go in before Load, so even an early event finds its handler.
    auto advert = std::make_unique<HouseAdvert>(kind, unitId, std::move(events));
    advert->Load();
    return advert;
}

}  // namespace

// Runtime state (adverts, actions, flags) is not copied with the component's settings.
AdsManager::AdsManager(const AdsManager& other)
    : Component(other),
      INTERSTITIAL_ANDROID(other.INTERSTITIAL_ANDROID),
      REWARDED_VIDEO_ANDROID(other.REWARDED_VIDEO_ANDROID),
      BANNER_ANDROID(other.BANNER_ANDROID) {}

void AdsManager::DescribeFields(FieldList<AdsManager>& f) {
    f("INTERSTITIAL_ANDROID", &AdsManager::INTERSTITIAL_ANDROID);
    f("REWARDED_VIDEO_ANDROID", &AdsManager::REWARDED_VIDEO_ANDROID);
    f("BANNER_ANDROID", &AdsManager::BANNER_ANDROID);
}

void AdsManager::Awake() {
    // One advertising manager per run: a second one leaves at once.
    if (AdsManager* first = Instance(); first && first != this) {
        Destroy(gameObject());
        return;
    }
    Store(this);
}

void AdsManager::Start() {
    // The ids are trimmed before the first request, because each advert receives its id when it is
    // built.
    INTERSTITIAL_ANDROID = Trim(INTERSTITIAL_ANDROID);
    REWARDED_VIDEO_ANDROID = Trim(REWARDED_VIDEO_ANDROID);
    BANNER_ANDROID = Trim(BANNER_ANDROID);
    RequestRewarded();
}

void AdsManager::OnDestroy() {
    // Events still queued must not reach a manager that is gone.
    rewardedAd.reset();
    interstitialAd.reset();
    bannerAd.reset();
    // The handlers capture this and write its flags, so the members must outlive the worker's
    // pending events.
    AdvertWorker::Shared().WaitIdle();
}

void AdsManager::RequestRewarded() {
    AdvertCallbacks events;
    events.loaded = [this] { rewardedLoaded_ = true; };
    events.earned = [this] {
        // Earning alone runs nothing: Update reads this flag only once closeRewarded is set too.
        claimRewarded = true;
        rewardedWanted_ = true;
    };
    events.closed = [this] {
        closeRewarded = true;
        rewardedWanted_ = true;
    };
    events.failedToShow = [this] { rewardedWanted_ = true; };
    rewardedAd = Requested(AdvertKind::REWARDED, REWARDED_VIDEO_ANDROID, std::move(events));
}

void AdsManager::RequestInterstitial() {
    AdvertCallbacks events;
    events.closed = events.failedToShow = [this] { interstitialWanted_ = true; };
    interstitialAd = Requested(AdvertKind::INTERSTITIAL, INTERSTITIAL_ANDROID, std::move(events));
}

void AdsManager::RequestBanner() {
    AdvertCallbacks events;
    events.failedToLoad = events.failedToShow = [this] { bannerWanted_ = true; };
    bannerAd = Requested(AdvertKind::BANNER, BANNER_ANDROID, std::move(events));
}

void AdsManager::ShowRewardedVideo(std::function<void()> earned, std::function<void()> cancelled) {
    if (!IsRewardedVideoReady()) {
        actionEarnReward = nullptr;
        actionCancelReward = nullptr;
        RequestRewarded();
        return;
    }
    // Both actions are in place before Show, whose events lead Update to them.
    actionEarnReward = std::move(earned);
    actionCancelReward = std::move(cancelled);
    rewardedAd->Show();
}

bool AdsManager::IsRewardedVideoReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdsManager::ShowInterstitial() {
    if (!interstitialAd) RequestInterstitial();
    // An advert still loading is not shown later by itself, unlike the banner; the caller has to
    // ask again.
    if (interstitialAd->IsLoaded()) interstitialAd->Show();
}

bool AdsManager::IsInterstitialLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }

void AdsManager::ShowBanner() {
    if (!bannerAd) RequestBanner();
    bannerShown_ = true;
    // A banner still loading is placed by Update once it has loaded.
    if (bannerAd->status() == HouseAdvert::Status::SHOWING) bannerAd->Show();
}

void AdsManager::HideBanner() {
    // Cleared even without a banner, so that Update does not show one that finishes loading later.
    bannerShown_ = false;
    if (bannerAd) bannerAd->Hide();
}

std::string_view AdsManager::RewardedStatus() const {
    return rewardedAd ? HouseAdvert::ToString(rewardedAd->status()) : "none";
}

void AdsManager::RequestAgainWhenAsked() {
    // exchange reads and clears in one step, so a flag raised meanwhile is kept for the next
    // frame, and repeated events before a frame make one request.
    if (rewardedWanted_.exchange(false)) RequestRewarded();
    if (interstitialWanted_.exchange(false)) RequestInterstitial();
    if (bannerWanted_.exchange(false)) RequestBanner();
}

void AdsManager::Update() {
    if (rewardedLoaded_.exchange(false)) LLogger::D("Ad successfully loaded");
    // The reward is settled before the next advert replaces the closed one.
    if (closeRewarded) {
        std::function<void()> action;
        if (claimRewarded) {
            action = std::move(actionEarnReward);
            claimRewarded = false;
        } else {
            action = std::move(actionCancelReward);
        }
        // A moved-from std::function has no specified content, so both slots are emptied
        // explicitly. This comes before the call, so nothing the action stores is wiped here.
        actionEarnReward = nullptr;
        actionCancelReward = nullptr;
        closeRewarded = false;
        if (action) action();
    }
    RequestAgainWhenAsked();
    // bannerShown_ outlives the advert object, so a replacement banner also appears without
    // another ShowBanner call.
    if (bannerShown_ && bannerAd && bannerAd->IsLoaded()) bannerAd->Show();
}

}  // namespace ulvo
