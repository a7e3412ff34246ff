// The player's balances where the screen shows them, for the code that changes them: the gold in
// the battle HUD, the diamonds in the HUD and in the menu's currency bar.
#pragma once

#include "numbers/big_integer.h"

namespace ulvo {

class BalanceDisplay {
public:
    // Shows the gold in the battle HUD; nothing before the HUD is loaded.
    static void ShowGold(const BigInteger& gold);
    // Shows the diamonds in the battle HUD, and the profile's diamonds in the menu's currency bar;
    // a bar that is not loaded is skipped.
    static void ShowDiamonds(const BigInteger& diamonds);
};

}  // namespace ulvo
