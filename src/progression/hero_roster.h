// The summoned-hero roster's rules: finding owned heroes, shard grants and unlocking, restoring
// owned heroes, bringing a hero into battle's roster, and the prestige reset. ResourceManager
// holds the roster itself (activeVarnHeroList).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/hero_rarity.h"
#include "model/varn_hero.h"

namespace ulvo {

class HeroActor;
class ResourceManager;

class HeroRoster {
public:
    // The owned hero (id, rarity) in battle's roster, or nothing.
    static HeroActor* Find(const ResourceManager& registry, int32_t id, HeroRarity rarity);
    // A uniformly drawn owned hero, or nothing while none is owned.
    static HeroActor* PickRandom(const ResourceManager& registry);
    // Grants shards (0 counts as 1) to an owned hero, or toward unlocking one on its barracks
    // card; the tenth unlocks it at level, out of battle. A hero no definition names is ignored.
    static void Grant(ResourceManager& registry, int32_t id, HeroRarity rarity, int32_t level, int32_t shard);
    // Restores an owned hero from stored data: in battle when its level is above 0. A level below
    // 0 reads as 0; one above HeroActor::MAX_LEVEL is damaged data and skipped with a warning.
    static void Restore(ResourceManager& registry, int32_t id, HeroRarity rarity, int32_t level, int32_t shard);
    // Prestige: summoned heroes back to level 1; heroes never summoned stay at level 0.
    static void Reset(ResourceManager& registry);

private:
    static HeroActor* BringIntoRoster(ResourceManager& registry, const VARNHero& definition, int32_t level,
                                      int32_t shards, bool active);
};

}  // namespace ulvo
