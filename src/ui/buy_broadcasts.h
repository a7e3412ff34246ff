// The two buy-amount broadcasts that keep every upgrade-cost label in step with the purchase mode:
// the labels subscribe to both, and whoever changes the buy amount or the gold raises the one that
// matches GameFormulas::onMaxBuy.
#pragma once

#include <functional>

#include "numbers/big_integer.h"
#include "ui/broadcast.h"

namespace ulvo {

class BuyBroadcasts {
public:
    using OnMaxBuyMultiplier = std::function<void(const BigInteger& money)>;
    using OnBuyMultiplierUpdate = std::function<void()>;

    // Subscribers that recompute their cost labels for the maximum buy amount the money allows.
    Broadcast<OnMaxBuyMultiplier> MaxBuyHandler;
    // Subscribers that recompute their cost labels for the fixed buy amount in force.
    Broadcast<OnBuyMultiplierUpdate> BuyMultiplierUpdateHandler;

    virtual ~BuyBroadcasts() = default;

    // Raises MaxBuyHandler(money) in maximum-purchase mode when it has subscribers.
    virtual void OnMaxBuy(const BigInteger& money);
    // Raises BuyMultiplierUpdateHandler outside maximum-purchase mode when it has subscribers.
    virtual void OnMultiplierUpdate();
    // Prices follow the gold: OnMaxBuy(gold) in maximum-purchase mode, else OnMultiplierUpdate.
    void RaiseForGold(const BigInteger& gold);
};

}  // namespace ulvo
