/*
 * Fills a plate's shard slots from a list of heroes and sets its rarity picture, two steps that do
 * not depend on each other.
 */
#include "ui/multi_result_gacha.h"

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MultiResult_Gacha)

void MultiResult_Gacha::DescribeFields(FieldList<MultiResult_Gacha>& f) {
    f("rarityImage", &MultiResult_Gacha::rarityImage);
    f("gachaShardList", &MultiResult_Gacha::gachaShardList);
}

void MultiResult_Gacha::ChangeAllShardSprite(const std::vector<VARNHero>& heroes) {
    for (size_t i = 0; i < gachaShardList.size(); ++i) {
        Shard_Gacha* slot = gachaShardList[i].Get();
        if (!slot) continue;
        // The slot is switched on before its sprite and animation are set. With ten slots and
        // three heroes, slots 3 to 9 are switched off and skipped; heroes beyond the last slot are
        // not shown.
        slot->gameObject()->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        slot->ChangeSprite(heroes[i].shardSprite);
        slot->PlayAnim(heroes[i].rarity);
    }
}

void MultiResult_Gacha::Show(const std::string& raritySprite) {
    if (Image* picture = rarityImage.Get()) picture->sprite = raritySprite;
}

}  // namespace ulvo
