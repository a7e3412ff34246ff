// A barracks card: one per hero definition, owned or not; shows the stars and the shard progress
// toward unlocking (not owned) or the next evolution (owned), and evolves the hero.
#pragma once

#include <cstdint>

#include "model/hero_rarity.h"
#include "model/varn_hero.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/star_rating.h"

namespace ulvo {

class BarrackCard_Hero : public Component {
    ULVO_COMPONENT(BarrackCard_Hero)
public:
    static constexpr Color DISABLED_COLOR = StarRating::DISABLED_COLOR;
    // Shards that unlock a hero the player does not own.
    static constexpr int32_t UNLOCK_SHARDS = 10;
    // Shards one evolution from s stars spends: EVOLVE_SHARDS_PER_STAR × s.
    static constexpr int32_t EVOLVE_SHARDS_PER_STAR = 30;

    Handle<Image> cardImg;
    Handle<Image> portraitImg;
    Handle<Text> heroName;
    Handle<Text> heroShard;
    Handle<StarRating> star;
    Handle<Button> evolveBtn;
    Handle<Image> shardBar;     // horizontal fill toward the threshold
    Handle<Image> rarityFrame;  // the frame of the hero's rarity
    Handle<Image> shardIcon;    // the hero's shard
    int32_t id = 0;
    HeroRarity rarity = HeroRarity::Normal;
    int32_t shards = 0;

    static void DescribeFields(FieldList<BarrackCard_Hero>& fields);

    // Staged set-up for a definition; unlocked with the roster hero's rating and shards, else
    // false, 0, 0.
    Task Init(const VARNHero& hero, bool unlocked, int32_t starRate, int32_t shard);
    // Stores and shows a shard count against the threshold; the evolve button follows.
    void ChangeShardText(int32_t shard);
    // Shows the card as owned; a rating of 0 becomes 1.
    void Unlock();
    int32_t GetStar() const;
    void SetStar(int32_t rating);
    bool IsUnlocked() const { return unlocked_; }
    bool Shows(int32_t heroId, HeroRarity heroRarity) const { return id == heroId && rarity == heroRarity; }
    // Spends the roster hero's shards for one more star, when it holds enough and has 4 or less.
    void Evolve();

    // Shards shown after the "/": the larger of 30 × stars and 10.
    static int32_t ShardThreshold(int32_t stars);

private:
    void Tint(Color color);
    void ShowEvolveButton();
    bool unlocked_ = false;
};

}  // namespace ulvo
