// The gacha capsule in the main modal window: tapped five times it bursts in its rarity's colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/hero_rarity.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

// A draw's presentation ends exactly once (burst played out, a tap after the burst, or the capsule
// closed early), and its ending runs the stored action: the reward follows the presentation.
class GachaEffect : public Component {
    ULVO_COMPONENT(GachaEffect)
public:
    Handle<Animator> anim;
    Handle<Button> tapArea;  // the capsule's tap area; each click is a Tap()
    Handle<Text> tapHint;    // counts the taps left
    int32_t tap = 0;
    int32_t tapLimit = 5;
    HeroRarity currentRarity = HeroRarity::Normal;
    bool exploded = false;
    bool skipped = false;
    std::function<void()> afterShow;

    static void DescribeFields(FieldList<GachaEffect>& fields);

    // The capsule of the running game's menu, or null before the menu is loaded.
    static GachaEffect* InMenu();
    // Shows the main modal window (the capsule's parent) and the capsule, then Init.
    void Open(HeroRarity rarity, std::function<void()> after);
    // A fresh draw: no taps, neither burst nor skipped, this rarity and this ending action. A draw
    // still pending ends first (its action runs), so two draws in a row both pay.
    void Init(HeroRarity rarity, std::function<void()> after);
    // Shakes the capsule before the burst (bursting it on the tapLimit-th tap); skips after it.
    void Tap();
    // Ends the presentation now, unless it has ended already.
    void SkipAnimation();
    // Staged: the burst in the rarity's colours and sound, then the end unless skipped meanwhile.
    Task Show(HeroRarity rarity);

    // "closed", "waiting" (for taps), "burst" or "done", for the state dump.
    std::string_view State() const;

    // Burst animation state, its length in seconds and its sound per rarity.
    static std::string_view BurstState(HeroRarity rarity);
    static float BurstSeconds(HeroRarity rarity);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowTapHint();
    bool pending_ = false;  // a draw was started and its presentation has not ended
};

}  // namespace ulvo
