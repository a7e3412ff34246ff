/*
 * Presents the heroes of a finished draw on one of two plates sharing a panel. ShowSingle and
 * ShowMulti both go through ShowPanel, which stamps the time and switches the plates, then record
 * the draw in lastResult and fill their plate. The close listener added in Awake reads that stamp
 * to tell a deliberate tap from a hurried one.
 */
#include "ui/gacha_result.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(GachaResult)

void GachaResult::DescribeFields(FieldList<GachaResult>& f) {
    f("singleResult", &GachaResult::singleResult);
    f("multiResult", &GachaResult::multiResult);
    f("rarityImgList", &GachaResult::rarityImgList);
    f("closeArea", &GachaResult::closeArea);
}

void GachaResult::Awake() {
    if (Button* area = closeArea.Get())
        area->onClick.AddListener([this] {
            // A tap that follows the one that opened the result too fast to have seen it.
            if (Time::realtimeSinceStartup() - shownAt_ < TAP_GUARD_SECONDS) return;
            gameObject()->SetActive(false);
        });
}

std::string GachaResult::GetRaritySprite(HeroRarity rarity) const {
    // The list must follow the enumeration's order. A negative value turns into a huge index, so
    // the single comparison below rejects it too.
    const auto index = static_cast<size_t>(rarity);
    return index < rarityImgList.size() ? rarityImgList[index] : std::string{};
}

void GachaResult::ShowPanel(bool single) {
    shownAt_ = Time::realtimeSinceStartup();
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    if (SingleResult_Gacha* plate = singleResult.Get()) plate->gameObject()->SetActive(single);
    if (MultiResult_Gacha* plate = multiResult.Get()) plate->gameObject()->SetActive(!single);
}

void GachaResult::ShowSingle(const VARNHero& hero, int32_t shard) {
    ShowPanel(true);
    lastResult = {{hero.id, hero.rarity, shard}};
    if (SingleResult_Gacha* plate = singleResult.Get()) plate->Show(hero, GetRaritySprite(hero.rarity), shard);
}

void GachaResult::ShowMulti(const std::vector<VARNHero>& heroes) {
    ShowPanel(false);
    lastResult.clear();
    // Entries are not merged: a hero drawn twice gets two entries of 1 shard each.
    for (const VARNHero& hero : heroes) lastResult.push_back({hero.id, hero.rarity, 1});
    if (MultiResult_Gacha* plate = multiResult.Get()) plate->ChangeAllShardSprite(heroes);
}

}  // namespace ulvo
