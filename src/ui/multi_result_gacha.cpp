/*
 * Fills the result plate of a draw in one call: the shard slots first, then the tally line, then
 * the fanfare of the best rarity. The rarity picture is set apart from that, by Show.
 */
#include "ui/multi_result_gacha.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "ui/audio/audio_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(MultiResult_Gacha)

void MultiResult_Gacha::DescribeFields(FieldList<MultiResult_Gacha>& f) {
    f("rarityImage", &MultiResult_Gacha::rarityImage);
    f("gachaShardList", &MultiResult_Gacha::gachaShardList);
    f("tallyText", &MultiResult_Gacha::tallyText);
}

void MultiResult_Gacha::ChangeAllShardSprite(const std::vector<VARNHero>& heroes) {
    for (size_t i = 0; i < gachaShardList.size(); ++i) {
        Shard_Gacha* slot = gachaShardList[i].Get();
        if (!slot) continue;
        // With three heroes and ten slots, slots 0 to 2 are shown and 3 to 9 hidden. Heroes beyond
        // the last slot get no shard but still count for the tally and the fanfare.
        slot->gameObject()->SetActive(i < heroes.size());
        if (i >= heroes.size()) continue;
        slot->ChangeSprite(heroes[i].shardSprite);
        slot->ChangeName(heroes[i].heroName);
        slot->PlayAnim(heroes[i].rarity);
    }
    if (Text* tally = tallyText.Get()) tally->text = Tally(heroes);
    // The fanfare of the best rarity drawn, as the one-hero plate plays its hero's.
    HeroRarity best = HeroRarity::Normal;
    // Compares the enum values themselves, so HeroRarity has to be declared from the lowest rarity
    // to the best.
    for (const VARNHero& hero : heroes) best = std::max(best, hero.rarity);
    if (AudioManager* audio = AudioManager::Instance(); audio && !heroes.empty()) audio->PlayFanfare(Fanfare(best));
}

FANFARE MultiResult_Gacha::Fanfare(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return FANFARE::GACHA_RARE;
        case HeroRarity::Legendary: return FANFARE::GACHA_LEGENDARY;
        default: return FANFARE::GACHA_NORMAL;
    }
}

std::string MultiResult_Gacha::Tally(const std::vector<VARNHero>& heroes) {
    std::string text;
    for (HeroRarity rarity : {HeroRarity::Normal, HeroRarity::Rare, HeroRarity::Legendary}) {
        const auto count =
            std::count_if(heroes.begin(), heroes.end(), [&](const VARNHero& h) { return h.rarity == rarity; });
        // Rarities that were not drawn are left out: two Normal and one Legendary give "2 Normal ·
        // 1 Legendary", and no heroes give an empty text.
        if (count == 0) continue;
        text += (text.empty() ? "" : "  \u00B7  ") + std::to_string(count) + " " + std::string(ToString(rarity));
    }
    return text;
}

void MultiResult_Gacha::Show(const std::string& raritySprite) {
    if (Image* picture = rarityImage.Get()) picture->sprite = raritySprite;
}

}  // namespace ulvo
