// One hero shard on a gacha result plate, with its rarity's animation.
#pragma once

#include <string>
#include <string_view>

#include "model/hero_rarity.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class Shard_Gacha : public Component {
    ULVO_COMPONENT(Shard_Gacha)
public:
    Handle<Image> shardImage;
    Handle<Animator> shardAnim;
    Handle<Text> nameText;  // optional: the hero's name under the shard

    static void DescribeFields(FieldList<Shard_Gacha>& fields);

    void ChangeSprite(const std::string& sprite);
    // Shows the hero's name under the shard, when the slot has a name label.
    void ChangeName(const std::string& name);
    // Plays "Result_Solo_Normal", "Result_Solo_Rare" or "Result_Solo_Legendary".
    void PlayAnim(HeroRarity rarity);
    static std::string_view AnimState(HeroRarity rarity);
};

}  // namespace ulvo
