/*
 * Shows a hero's stars and shard progress and decides when the evolve button can be pressed. The
 * star count is held by the StarRating widget, not by the card, and the shard threshold is worked
 * out from it, so stars must be set before the shard text. Evolving itself is left to the ledger,
 * which receives the card.
 */
#include "ui/barrack_card_hero.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/hero_actor.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"
#include "ui/rarity_art.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(BarrackCard_Hero)

void BarrackCard_Hero::DescribeFields(FieldList<BarrackCard_Hero>& f) {
    f("cardImg", &BarrackCard_Hero::cardImg);
    f("portraitImg", &BarrackCard_Hero::portraitImg);
    f("heroName", &BarrackCard_Hero::heroName);
    f("heroShard", &BarrackCard_Hero::heroShard);
    f("star", &BarrackCard_Hero::star);
    f("evolveBtn", &BarrackCard_Hero::evolveBtn);
    f("shardBar", &BarrackCard_Hero::shardBar);
    f("rarityFrame", &BarrackCard_Hero::rarityFrame);
    f("shardIcon", &BarrackCard_Hero::shardIcon);
}

int32_t BarrackCard_Hero::ShardThreshold(int32_t stars) {
    // 0 stars give max(0, 10) = 10, 1 star gives 30 and 4 stars give 120. The result is never
    // below 10, so ChangeShardText can divide by it.
    return std::max(EVOLVE_SHARDS_PER_STAR * std::max(stars, 0), UNLOCK_SHARDS);
}

Task BarrackCard_Hero::Init(const VARNHero& hero, bool unlocked, int32_t starRate, int32_t shard) {
    id = hero.id;
    rarity = hero.rarity;
    unlocked_ = unlocked;
    if (Text* label = heroName.Get()) label->text = hero.heroName;
    if (Image* portrait = portraitImg.Get()) portrait->sprite = hero.heroSprite;
    if (Image* frame = rarityFrame.Get()) frame->sprite = std::string(RarityArt::Frame(hero.rarity));
    if (Image* icon = shardIcon.Get()) icon->sprite = hero.shardSprite;
    // Stars go first because the shard text reads them: 12 shards show as "12/60" at 2 stars but
    // as "12/10" at 0.
    SetStar(starRate);
    ChangeShardText(shard);
    Handle<BarrackCard_Hero> self = this;
    ButtonCourser::AddFunction(evolveBtn.Get(), [self] {
        if (BarrackCard_Hero* card = self.Get()) card->Evolve();
    });
    Tint(unlocked ? Color{1, 1, 1, 1} : DISABLED_COLOR);
    // When the roster holds the hero, its own shard count replaces the one passed in.
    if (ResourceManager* registry = ResourceManager::Instance())
        if (HeroActor* owned = registry->GetVARNHero(id, rarity)) ChangeShardText(owned->shards);
    co_await NextFrame{};
}

void BarrackCard_Hero::Tint(Color color) {
    if (Image* card = cardImg.Get()) card->color = color;
    if (Image* portrait = portraitImg.Get()) portrait->color = color;
    if (Text* label = heroShard.Get()) label->color = color;
}

void BarrackCard_Hero::ChangeShardText(int32_t shard) {
    shards = shard;
    const int32_t threshold = ShardThreshold(GetStar());
    if (Text* label = heroShard.Get()) label->text = fmt::format("{}/{}", shard, threshold);
    // Shards may exceed the threshold; 45 of 30 gives 1.5, which is cut to a full bar.
    if (Image* bar = shardBar.Get())
        bar->fillAmount = std::clamp(static_cast<float>(shard) / static_cast<float>(threshold), 0.0f, 1.0f);
    ShowEvolveButton();
}

void BarrackCard_Hero::ShowEvolveButton() {
    Button* button = evolveBtn.Get();
    if (!button) return;
    const int32_t stars = GetStar();
    // At the highest rating the button disappears; below it, a locked hero or too few shards only
    // disables it.
    button->gameObject()->SetActive(stars < StarRating::MAX_STARS);
    button->interactable = unlocked_ && stars < StarRating::MAX_STARS && shards >= ShardThreshold(stars);
}

void BarrackCard_Hero::Unlock() {
    unlocked_ = true;
    Tint(Color{1, 1, 1, 1});
    // Done before the shard text, so that the threshold moves from 10 for unlocking to 30 for the
    // first evolution.
    if (GetStar() == 0) SetStar(1);
    ChangeShardText(shards);
}

int32_t BarrackCard_Hero::GetStar() const {
    const StarRating* widget = star.Get();
    // Without the widget the card counts as having 0 stars.
    return widget ? widget->GetStar() : 0;
}

void BarrackCard_Hero::SetStar(int32_t rating) {
    if (StarRating* widget = star.Get()) widget->SetStar(rating);
    // Only the button follows here; the shard text and bar keep the old threshold until
    // ChangeShardText is called.
    ShowEvolveButton();
}

void BarrackCard_Hero::Evolve() { Ledger::Evolve(*this); }

}  // namespace ulvo
