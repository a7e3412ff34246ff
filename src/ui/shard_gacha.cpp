/*
 * Fills one gacha result slot with a hero's picture, name and rarity animation, where each setter
 * skips a part that the slot does not have.
 */
#include "ui/shard_gacha.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Shard_Gacha)

void Shard_Gacha::DescribeFields(FieldList<Shard_Gacha>& f) {
    f("shardImage", &Shard_Gacha::shardImage);
    f("shardAnim", &Shard_Gacha::shardAnim);
    f("nameText", &Shard_Gacha::nameText);
}

void Shard_Gacha::ChangeName(const std::string& name) {
    if (Text* label = nameText.Get()) label->text = name;
}

void Shard_Gacha::ChangeSprite(const std::string& sprite) {
    if (Image* image = shardImage.Get()) image->sprite = sprite;
}

std::string_view Shard_Gacha::AnimState(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return "Result_Solo_Rare";
        case HeroRarity::Legendary: return "Result_Solo_Legendary";
        // Normal and any value without a case of its own share this state, so PlayAnim has a name
        // to play for every input.
        default: return "Result_Solo_Normal";
    }
}

void Shard_Gacha::PlayAnim(HeroRarity rarity) {
    if (Animator* anim = shardAnim.Get()) anim->Play(AnimState(rarity));
}

}  // namespace ulvo
