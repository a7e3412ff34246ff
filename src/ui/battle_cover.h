// Whether a full-screen modal covers the battle: the house advert or the gacha capsule. The
// keyboard shortcuts meant for the battle and its menu stay idle then, as taps on it do.
#pragma once

namespace ulvo {

class BattleCover {
public:
    static bool AdvertShown();
    // The capsule in the main modal window, waiting for taps or bursting.
    static bool CapsuleShown();
    static bool Covered() { return AdvertShown() || CapsuleShown(); }
};

}  // namespace ulvo
