// The result plate of a one-hero draw: name, title, rarity badge, the shard and its count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/varn_hero.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/shard_gacha.h"

namespace ulvo {

class SingleResult_Gacha : public Component {
    ULVO_COMPONENT(SingleResult_Gacha)
public:
    Handle<Text> heroName;
    Handle<Text> heroTitle;
    Handle<Image> rarityImage;
    Handle<Animator> plateAnim;
    Handle<Text> shardText;
    Handle<Shard_Gacha> gachaShard;
    std::vector<Handle<GameObject>> rarityImgList;  // badges: normal, rare, legendary

    static void DescribeFields(FieldList<SingleResult_Gacha>& fields);

    // Fills the plate for the hero; the count shows as "x<shard>" only above one shard.
    void Show(const VARNHero& hero, const std::string& raritySprite, int32_t shard);
    // Switches on the badge of the rarity.
    void ChangeRaritySprite(HeroRarity rarity);
    void DisableAllRarity();
};

}  // namespace ulvo
