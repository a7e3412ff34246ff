// Whether a full-screen modal covers the battle: the house advert, the gacha capsule, or the
// loading and login screen and the how-to-play booklet before play begins. The keyboard shortcuts
// meant for the battle and its menu stay idle then, as taps on it do.
#pragma once

namespace ulvo {

class BattleCover {
public:
    static bool AdvertShown();
    // The capsule in the main modal window, waiting for taps or bursting.
    static bool CapsuleShown();
    // The loading panel (until a login has succeeded) or the how-to-play booklet.
    static bool IntroShown();
    static bool Covered() { return AdvertShown() || CapsuleShown() || IntroShown(); }
    // The main modal window (capsule, prestige confirmation, legendary summon) or the gacha result.
    static bool ModalShown();
};

}  // namespace ulvo
