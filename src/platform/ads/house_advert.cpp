/*
 * Plays one advert through its states and reports the outcomes as events on the advert worker.
 * Load settles the status on the worker; Show makes a card under the common stage and, through
 * AdvertCard::Begin, hands it a callback that ends in Close. The status and callbacks live in
 * Shared, which queued jobs hold as well, so they do not depend on this object's lifetime.
 */
#include "platform/ads/house_advert.h"

#include <array>

#include "platform/ads/advert_card.h"
#include "platform/ads/advert_settings.h"
#include "platform/ads/advert_worker.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"

namespace ulvo {
namespace {

Handle<GameObject>& Stage() {
    static Handle<GameObject> stage;
    return stage;
}

}  // namespace

struct HouseAdvert::Shared {
    AdvertCallbacks callbacks;
    std::atomic<Status> status{Status::IDLE};
};

HouseAdvert::HouseAdvert(AdvertKind kind, std::string unitId, AdvertCallbacks callbacks)
    : kind_(kind), unitId_(std::move(unitId)), shared_(std::make_shared<Shared>()) {
    shared_->callbacks = std::move(callbacks);
}

// A card still up must go too, as its callback holds this pointer. Nothing is reported then, not
// even closed.
HouseAdvert::~HouseAdvert() {
    if (GameObject* card = card_.Get()) Destroy(card);
}

void HouseAdvert::SetStage(GameObject* parent) { Stage() = parent; }

// Tells a full-screen card by its AdvertCard component, so the banner's template has to do without
// one.
bool HouseAdvert::FullScreenShown() {
    const GameObject* stage = Stage().Get();
    if (!stage) return false;
    for (size_t i = 0; i < stage->childCount(); ++i) {
        const GameObject* card = stage->GetChild(i);
        if (card->activeInHierarchy() && card->GetComponent<AdvertCard>()) return true;
    }
    return false;
}

std::string_view HouseAdvert::ToString(Status status) {
    static constexpr std::array<std::string_view, 6> names{"idle", "loading", "loaded", "failed", "showing", "closed"};
    return names[static_cast<size_t>(status)];
}

HouseAdvert::Status HouseAdvert::status() const { return shared_->status.load(); }

bool HouseAdvert::IsLoaded() const { return status() == Status::LOADED; }

void HouseAdvert::Report(std::function<void()> AdvertCallbacks::*event) const {
    // The worker holds the shared state, so an event still arrives after this handle is gone.
    AdvertWorker::Shared().Post([shared = shared_, event] {
        if (const std::function<void()>& handler = shared->callbacks.*event) handler();
    });
}

void HouseAdvert::Load() {
    const AdvertSettings& settings = AdvertSettings::Current();
    const bool fails = !settings.enabled || settings.failure == AdvertFailure::LOAD;
    // LOADING is set before the job is posted; set after it, it could overwrite the worker's
    // result.
    shared_->status = Status::LOADING;
    AdvertWorker::Shared().Post([shared = shared_, fails] {
        shared->status = fails ? Status::FAILED : Status::LOADED;
        const std::function<void()>& handler = fails ? shared->callbacks.failedToLoad : shared->callbacks.loaded;
        if (handler) handler();
    });
}

// Null when there is no template library, template or stage; Show then reports failedToShow and
// leaves the status at LOADED, so showing can be tried again.
GameObject* HouseAdvert::MakeCard(std::string_view path) {
    TemplateLibrary* templates = TemplateLibrary::Installed();
    TemplateRef tpl = templates ? templates->Load(path) : nullptr;
    GameObject* stage = Stage().Get();
    if (!tpl || !stage) return nullptr;
    GameObject* card = tpl->Instantiate(stage);
    card->SetAsLastSibling();
    return card;
}

// A load is good for one showing: the status leaves LOADED here, so another Show needs another
// Load. A banner already made is the exception and is only switched back on.
void HouseAdvert::Show() {
    if (kind_ == AdvertKind::BANNER && card_) {
        card_->SetActive(true);
        return;
    }
    const bool cannot = !IsLoaded() || AdvertSettings::Current().failure == AdvertFailure::SHOW;
    GameObject* card =
        cannot ? nullptr : MakeCard(kind_ == AdvertKind::BANNER ? "Prefabs/UI/HouseBanner" : "Prefabs/UI/HouseAdvert");
    if (!card) {
        Report(&AdvertCallbacks::failedToShow);
        return;
    }
    card_ = card;
    shared_->status = Status::SHOWING;
    if (AdvertCard* face = card->GetComponent<AdvertCard>())
        face->Begin(kind_ == AdvertKind::REWARDED, AdvertSettings::Current().countdownSeconds,
                    [this](bool watchedToEnd) { Close(watchedToEnd); });
}

void HouseAdvert::Hide() {
    if (kind_ == AdvertKind::BANNER)
        if (GameObject* card = card_.Get()) card->SetActive(false);
}

void HouseAdvert::Close(bool watchedToEnd) {
    if (GameObject* card = card_.Get()) Destroy(card);
    card_.Reset();
    shared_->status = Status::CLOSED;
    const bool rewarded =
        kind_ == AdvertKind::REWARDED && watchedToEnd && AdvertSettings::Current().failure != AdvertFailure::NO_REWARD;
    // Posted before closed, and the worker keeps that order, so a closed handler can already know
    // whether the reward came.
    if (rewarded) Report(&AdvertCallbacks::earned);
    Report(&AdvertCallbacks::closed);
}

}  // namespace ulvo
