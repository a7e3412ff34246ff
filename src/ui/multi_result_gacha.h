// The result plate of a ten-hero draw: one shard slot per hero.
#pragma once

#include <string>
#include <vector>

#include "model/varn_hero.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/audio/sound_ids.h"
#include "ui/shard_gacha.h"

namespace ulvo {

class MultiResult_Gacha : public Component {
    ULVO_COMPONENT(MultiResult_Gacha)
public:
    Handle<Image> rarityImage;
    std::vector<Handle<Shard_Gacha>> gachaShardList;  // ten slots
    Handle<Text> tallyText;                           // optional: how many of each rarity the draw gave

    static void DescribeFields(FieldList<MultiResult_Gacha>& fields);

    // Slot i shows hero i's shard and name with its rarity's animation; slots without a hero are
    // hidden. The tally counts the rarities: "7 Normal · 2 Rare · 1 Legendary".
    void ChangeAllShardSprite(const std::vector<VARNHero>& heroes);
    void Show(const std::string& raritySprite);
    static std::string Tally(const std::vector<VARNHero>& heroes);
    // The fanfare a draw's best rarity plays.
    static FANFARE Fanfare(HeroRarity rarity);
};

}  // namespace ulvo
