/*
 * Counts down on an advert's card and tells its owner, once, how the card was closed. Begin stores
 * the owner's callback and the time; Update lowers the time and redraws until CloseIsLive holds,
 * which brings up the close button. Both ways out, the button and Escape, go through Finish.
 */
#include "platform/ads/advert_card.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(AdvertCard)

void AdvertCard::DescribeFields(FieldList<AdvertCard>& f) {
    f("picture", &AdvertCard::picture);
    f("caption", &AdvertCard::caption);
    f("countdownText", &AdvertCard::countdownText);
    f("closeButton", &AdvertCard::closeButton);
    f("progressBar", &AdvertCard::progressBar);
    f("pictures", &AdvertCard::pictures);
    f("captions", &AdvertCard::captions);
}

void AdvertCard::Awake() {
    if (Button* close = closeButton.Get())
        close->onClick.AddListener([this] {
            if (CloseIsLive()) Finish(true);
        });
}

void AdvertCard::Begin(bool rewarded, float countdownSeconds, std::function<void(bool)> closed) {
    rewarded_ = rewarded;
    remaining_ = countdownSeconds;
    total_ = countdownSeconds;
    closed_ = std::move(closed);
    if (!pictures.empty()) {
        // Using pick as an index relies on Range leaving out its upper bound.
        const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pictures.size())));
        if (Image* image = picture.Get()) image->sprite = pictures[pick];
        if (Text* text = caption.Get(); text && pick < captions.size()) text->text = captions[pick];
    }
    ShowCountdown();
}

// With 5 seconds in total and 1.5 left, the bar stands at 1 - 1.5 / 5 = 0.7 and the text rounds up
// to 2, so it does not read 0 while the button is still hidden.
void AdvertCard::ShowCountdown() {
    const bool live = CloseIsLive();
    if (Button* close = closeButton.Get()) close->gameObject()->SetActive(live);
    if (Image* bar = progressBar.Get()) bar->fillAmount = live || total_ <= 0 ? 1 : 1 - remaining_ / total_;
    Text* text = countdownText.Get();
    if (!text) return;
    if (live) text->text = rewarded_ ? "Reward earned! Close the advert to claim it" : "Thanks for watching!";
    else
        text->text = (rewarded_ ? "Reward in " : "Close in ") + std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void AdvertCard::Update() {
    if (!closed_) return;
    // An advert keeps its own clock: it counts real seconds whatever the game's time scale.
    if (remaining_ > 0) {
        remaining_ -= Time::unscaledDeltaTime();
        ShowCountdown();
    }
    if (!CloseIsLive() && Input::GetKeyDown(Key::Escape)) Finish(false);
}

// The callback is moved out before the call, since it may destroy this card, and a second Finish
// then finds nothing to call.
void AdvertCard::Finish(bool watchedToEnd) {
    std::function<void(bool)> closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(watchedToEnd);
}

}  // namespace ulvo
