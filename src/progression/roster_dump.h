// The summoned heroes' and the barracks' part of the scenario state dump.
#pragma once

namespace ulvo {

class RosterDump {
public:
    // Adds "heroes" (the roster in order: id, rarity, name, level, shards, starRating, active,
    // damage per attack, damageDealt so far) and "barracks" (every card in definition order: id,
    // rarity, unlocked, shards, stars); read from the live roster and cards when a dump is taken.
    static void Register();
    static void Unregister();
};

}  // namespace ulvo
