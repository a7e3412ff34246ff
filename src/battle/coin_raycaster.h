// The part of a coin that a tap finds (tag "Coin" on the coin-detection layers).
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class Coin;

class Coin_Raycaster : public Component {
    ULVO_COMPONENT(Coin_Raycaster)
public:
    Handle<Coin> mainCoin;

    static void DescribeFields(FieldList<Coin_Raycaster>& fields);
    // Collects the coin and switches this finder off.
    void ForceAddCoin();
};

}  // namespace ulvo
