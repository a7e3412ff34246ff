// The gacha's, the shop's and the adverts' part of the scenario state dump.
#pragma once

namespace ulvo {

class GachaDump {
public:
    // Adds "gacha": the capsule {state, taps, rarity} and the last result {heroes: [{id, rarity,
    // shards}], showing}; "shop": the item cards {id, name, cost, withDiamond, bestValue};
    // "offers": {count, nextOfferIn, showing, kind}; "advert": the provider's state. Read from the
    // live objects when a dump is taken.
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
