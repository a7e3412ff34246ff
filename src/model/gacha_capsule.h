// GachaCapsule: the result of one gacha draw.
#pragma once

#include "model/artifact_class.h"
#include "model/hero_rarity.h"

namespace ulvo {

struct GachaCapsule {
    HeroRarity rarity = HeroRarity::Normal;       // rarity of the hero drawn
    ArtifactClass rank = ArtifactClass::CLASS_C;  // class of the artifact drawn
};

}  // namespace ulvo
