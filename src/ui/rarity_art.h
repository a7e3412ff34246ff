// The pictures that mark a summoned hero's rarity on its cards.
#pragma once

#include <string_view>

#include "model/hero_rarity.h"

namespace ulvo {

class RarityArt {
public:
    // The card frame of a rarity ("Art/UI/FrameNormal", "FrameRare", "FrameLegendary").
    static std::string_view Frame(HeroRarity rarity) {
        switch (rarity) {
            case HeroRarity::Rare: return "Art/UI/FrameRare";
            case HeroRarity::Legendary: return "Art/UI/FrameLegendary";
            case HeroRarity::Normal: break;
        }
        return "Art/UI/FrameNormal";
    }
};

}  // namespace ulvo
