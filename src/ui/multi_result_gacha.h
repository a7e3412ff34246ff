// The result plate of a ten-hero draw: one shard slot per hero.
#pragma once

#include <string>
#include <vector>

#include "model/varn_hero.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "ui/shard_gacha.h"

namespace ulvo {

class MultiResult_Gacha : public Component {
    ULVO_COMPONENT(MultiResult_Gacha)
public:
    Handle<Image> rarityImage;
    std::vector<Handle<Shard_Gacha>> gachaShardList;  // ten slots

    static void DescribeFields(FieldList<MultiResult_Gacha>& fields);

    // Slot i shows hero i's shard with its rarity's animation; slots without a hero are hidden.
    void ChangeAllShardSprite(const std::vector<VARNHero>& heroes);
    void Show(const std::string& raritySprite);
};

}  // namespace ulvo
