/*
 * Fills the result plate in one synchronous pass. Show resets the badges, writes the hero's texts
 * and pictures, then uses the rarity twice: as an index into the badge list and, through LookOf,
 * to pick the plate's animation, log line and fanfare. Missing widgets are skipped one by one, so
 * the log line is written even without an animator.
 */
#include "ui/single_result_gacha.h"

#include "platform/core/game_object.h"
#include "ui/audio/audio_manager.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SingleResult_Gacha)

namespace {

// What changes with the rarity apart from the badge; grouped so that the animation, log line and
// sound cannot disagree.
struct PlateLook {
    const char* state;
    const char* logLine;
    FANFARE fanfare;
};

// Normal and any value without its own case share the default look.
PlateLook LookOf(HeroRarity rarity) {
    switch (rarity) {
        case HeroRarity::Rare: return {"Result_single_only_rare", "Sprite On Rare", FANFARE::GACHA_RARE};
        case HeroRarity::Legendary:
            return {"Result_single_only_legendary", "Sprite On Legendary", FANFARE::GACHA_LEGENDARY};
        default: return {"Result_single_only_normal", "Sprite On Normal", FANFARE::GACHA_NORMAL};
    }
}

}  // namespace

void SingleResult_Gacha::DescribeFields(FieldList<SingleResult_Gacha>& f) {
    f("heroName", &SingleResult_Gacha::heroName);
    f("heroTitle", &SingleResult_Gacha::heroTitle);
    f("rarityImage", &SingleResult_Gacha::rarityImage);
    f("plateAnim", &SingleResult_Gacha::plateAnim);
    f("shardText", &SingleResult_Gacha::shardText);
    f("gachaShard", &SingleResult_Gacha::gachaShard);
    f("rarityImgList", &SingleResult_Gacha::rarityImgList);
}

void SingleResult_Gacha::DisableAllRarity() {
    for (const Handle<GameObject>& badge : rarityImgList)
        if (GameObject* b = badge.Get()) b->SetActive(false);
}

void SingleResult_Gacha::ChangeRaritySprite(HeroRarity rarity) {
    // The enum's numeric value is the list position, so the badge order must follow HeroRarity. A
    // negative value would turn into a huge index and fail the bound check, showing no badge.
    const auto index = static_cast<size_t>(rarity);
    if (index < rarityImgList.size())
        if (GameObject* badge = rarityImgList[index].Get()) badge->SetActive(true);
}

void SingleResult_Gacha::Show(const VARNHero& hero, const std::string& raritySprite, int32_t shard) {
    // Needed when the plate is reused: ChangeRaritySprite only switches a badge on, so the
    // previous hero's would stay lit beside it.
    DisableAllRarity();
    if (Text* name = heroName.Get()) name->text = hero.nickname;
    if (Text* title = heroTitle.Get()) title->text = hero.title;
    if (Image* picture = rarityImage.Get()) picture->sprite = raritySprite;
    if (Shard_Gacha* piece = gachaShard.Get()) {
        piece->ChangeSprite(hero.shardSprite);
        piece->PlayAnim(hero.rarity);
    }
    ChangeRaritySprite(hero.rarity);
    if (Text* count = shardText.Get()) {
        // One shard hides the count and leaves its old text untouched; 5 shards show "x5".
        count->gameObject()->SetActive(shard > 1);
        if (shard > 1) count->text = "x" + std::to_string(shard);
    }
    const PlateLook look = LookOf(hero.rarity);
    if (Animator* anim = plateAnim.Get()) anim->Play(look.state);
    LLogger::D(look.logLine);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayFanfare(look.fanfare);
}

}  // namespace ulvo
