// The face of a house advert: a "coming soon" card of the game's art, a countdown and a close
// button that goes live when the countdown ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class AdvertCard : public Component {
    ULVO_COMPONENT(AdvertCard)
public:
    Handle<Image> picture;
    Handle<Text> caption;
    Handle<Text> countdownText;
    Handle<Button> closeButton;
    Handle<Image> progressBar;          // filled as the countdown runs
    std::vector<std::string> pictures;  // one is chosen per showing, with the caption at its position
    std::vector<std::string> captions;

    static void DescribeFields(FieldList<AdvertCard>& fields);

    // Starts the countdown; closed(watchedToEnd) runs once, when the live close button is clicked
    // (true) or when Escape closes the card before that (false).
    void Begin(bool rewarded, float countdownSeconds, std::function<void(bool watchedToEnd)> closed);
    bool CloseIsLive() const { return remaining_ <= 0; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCountdown();
    void Finish(bool watchedToEnd);

    bool rewarded_ = false;
    float remaining_ = 0;
    float total_ = 0;
    std::function<void(bool)> closed_;
};

}  // namespace ulvo
