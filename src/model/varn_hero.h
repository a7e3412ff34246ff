// VARNHero: the content definition of one summoned hero.
#pragma once

#include <cstdint>
#include <string>

#include "model/hero_rarity.h"
#include "model/vector3.h"

namespace ulvo {

// Identified by (id, rarity); its generator carries heroName. Pictures are asset paths without
// extension ("Art/Heroes/Vorel").
struct VARNHero {
    int32_t id = 0;
    std::string heroName;     // also the name of its generator
    std::string nickname;     // shown in gacha results
    std::string title;        // shown in gacha results
    std::string slug;         // the hero's identifier on the server
    std::string heroSprite;   // portrait on cards
    std::string shardSprite;  // the hero's shard
    Vector3 fixedPos;         // where the hero stands in battle
    HeroRarity rarity = HeroRarity::Normal;
};

}  // namespace ulvo
