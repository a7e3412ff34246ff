/*
 * Raises one of two announcements, chosen by the purchase mode. Both raisers test the mode
 * themselves, so a direct call in the wrong mode announces nothing.
 */
#include "ui/buy_broadcasts.h"

#include "numbers/game_formulas.h"

namespace ulvo {

void BuyBroadcasts::OnMaxBuy(const BigInteger& money) {
    if (GameFormulas::onMaxBuy && !MaxBuyHandler.Empty()) MaxBuyHandler.Raise(money);
}

void BuyBroadcasts::OnMultiplierUpdate() {
    if (!GameFormulas::onMaxBuy && !BuyMultiplierUpdateHandler.Empty()) BuyMultiplierUpdateHandler.Raise();
}

void BuyBroadcasts::RaiseForGold(const BigInteger& gold) {
    if (GameFormulas::onMaxBuy) OnMaxBuy(gold);
    else OnMultiplierUpdate();
}

}  // namespace ulvo
