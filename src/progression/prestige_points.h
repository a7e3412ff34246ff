// The player's prestige points: read from the profile, stored back as decimal text and shown.
#pragma once

#include "numbers/big_integer.h"

namespace ulvo {

class PrestigePoints {
public:
    // The profile's points; 0 without a profile or when its text is not a decimal integer.
    static BigInteger Get();
    // Stores the points as decimal text, shows them in the menu's currency bar and refreshes the
    // artifact cards' prices (a maximum-mode count depends on the points).
    static void Set(const BigInteger& points);
    // Takes price when the points cover it; false (nothing changed) otherwise.
    static bool Spend(const BigInteger& price);
};

}  // namespace ulvo
