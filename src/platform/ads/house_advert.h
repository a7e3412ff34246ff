// One advert of the game's own house-advert provider: a full-screen card of the game's art with a
// countdown (rewarded and interstitial adverts), or a strip at the top of the screen (banners).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace ulvo {

class GameObject;

enum class AdvertKind { REWARDED, INTERSTITIAL, BANNER };

// The provider's events. They are called on the advert worker's thread, never on the frame loop's,
// so a handler may only set flags (atomics) for the frame loop to act on.
struct AdvertCallbacks {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> earned;  // rewarded adverts watched to the end
    std::function<void()> closed;
    std::function<void()> failedToShow;
};

// Load, Show and Hide are called on the frame loop's thread; IsLoaded and State from any thread.
// The card is made from the template "Prefabs/UI/HouseAdvert" (the banner from
// "Prefabs/UI/HouseBanner") under the stage set with SetStage.
class HouseAdvert {
public:
    enum class Status { IDLE, LOADING, LOADED, FAILED, SHOWING, CLOSED };

    HouseAdvert(AdvertKind kind, std::string unitId, AdvertCallbacks callbacks);
    ~HouseAdvert();
    HouseAdvert(const HouseAdvert&) = delete;
    HouseAdvert& operator=(const HouseAdvert&) = delete;

    // Asks for an advert; reports loaded, or failed-to-load when adverts are off or set to fail.
    void Load();
    bool IsLoaded() const;
    // Shows a loaded advert; reports failed-to-show when none is loaded or showing is set to fail.
    // A rewarded card reports earned (unless set to close without the reward) and closed once the
    // player closes it after its countdown; closing it early reports only closed.
    void Show();
    // Hides a shown banner.
    void Hide();

    Status status() const;
    AdvertKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }

    // Where cards are placed (a full-screen canvas); main thread.
    static void SetStage(GameObject* parent);
    // True while a full-screen card (not a banner) is shown on the stage; main thread.
    static bool FullScreenShown();
    static std::string_view ToString(Status status);

private:
    struct Shared;
    void Report(std::function<void()> AdvertCallbacks::*event) const;
    void Close(bool watchedToEnd);
    GameObject* MakeCard(std::string_view path);

    AdvertKind kind_;
    std::string unitId_;
    std::shared_ptr<Shared> shared_;  // kept alive by events still queued on the worker
    Handle<GameObject> card_;
};

}  // namespace ulvo
