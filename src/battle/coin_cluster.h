// A burst of coins dropped by a beaten monster; every coin carries the whole bounty.
#pragma once

#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "ui/auto_destroy.h"

namespace ulvo {

class Coin;

class CoinCluster : public Component {
    ULVO_COMPONENT(CoinCluster)
public:
    float radius = 5;
    float force = 125;
    float delay = 3;
    std::vector<Handle<Coin>> coins;
    Handle<AutoDestroy> autoDestroy;

    static void DescribeFields(FieldList<CoinCluster>& fields);

    // Bursts the coins from explosionBase; each pays money after 1 to 2 delays (or a tap). The
    // cluster refreshes the upgrade prices and removes itself 2 × delay + 4 seconds later.
    void Init(Vec2 explosionBase, const BigInteger& money);
};

}  // namespace ulvo
