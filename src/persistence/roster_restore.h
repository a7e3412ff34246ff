// Owned heroes' stars and shards and owned artifacts brought back from stored data (a save's
// roster codes or a server's account), without ever making a second copy of an owned one.
#pragma once

#include <cstdint>

#include "model/artifact_class.h"
#include "model/hero_rarity.h"

namespace ulvo {

class RosterRestore {
public:
    // Sets the stars and shards of hero (id, rarity) on its actor and its barracks card, where
    // they exist.
    static void StarsAndShards(int32_t id, HeroRarity rarity, int32_t star, int32_t shards);
    // Owns artifact (id, rank) at level: an artifact already owned takes the level (its card
    // shows it) instead of being acquired again. False when no definition has that identity.
    static bool Artifact(int32_t id, ArtifactClass rank, int32_t level);
};

}  // namespace ulvo
