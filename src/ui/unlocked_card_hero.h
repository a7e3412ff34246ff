// The card of an owned summoned hero on the heroes page: portrait, name, level, damage, and the
// button that summons it (its first level is free) and buys its levels with gold.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hero_rarity.h"
#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class HeroActor;
struct Generator;

class UnlockedCard_Hero : public Component {
    ULVO_COMPONENT(UnlockedCard_Hero)
public:
    Handle<Image> heroSprite;
    Handle<Text> heroName;
    Handle<Text> heroLevel;
    Handle<Text> heroDps;
    Handle<Text> heroUpgradeCost;
    Handle<Button> upgradeBtn;
    int32_t heroId = 0;
    HeroRarity heroRarity = HeroRarity::Normal;
    BigInteger upgradeCost = 0;  // the price shown, charged by the next purchase
    int32_t buyMultiplier = 1;   // levels the next maximum-mode purchase adds
    Handle<Image> rarityFrame;   // the frame of the hero's rarity

    static void DescribeFields(FieldList<UnlockedCard_Hero>& fields);

    // Staged set-up for a definition at a level: labels, the purchase, the two broadcasts, prices.
    // Another object may host it (the card's page may be hidden); it stops if the card goes.
    Task Init(const VARNHero& hero, int32_t level);

    // Price of multiplier levels from level (one level when multiplier ≤ 1).
    void ChangeHeroUpgradeCost(int32_t level, int32_t multiplier);
    // The roster hero's level and the selected buy amount; nothing while hidden.
    void ChangeHeroUpgradeCost();
    // Maximum mode for money; nothing while hidden.
    void ChangeHeroUpgradeCost(const BigInteger& money);
    // Price of the one level at level.
    void ChangeHeroUpgradeCost(const HeroActor& hero, int32_t level);
    // The hero's damage per attack in the short form.
    void ChangeDPSText(const HeroActor& hero);
    void ChangeDPSText();
    // The purchase: nothing without the gold; level 0 summons the hero into battle.
    void Upgrade();

    bool Shows(int32_t id, HeroRarity rarity) const { return heroId == id && heroRarity == rarity; }
    // The roster hero of this card, or null.
    HeroActor* Hero() const;
    // Level, damage and price for the hero as it is now (after a reset or a restore).
    void Refresh();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    const Generator* HeroGenerator() const;
    void ShowPrice(BigInteger price);
    void ShowLevel(int32_t level);
    void Summon(HeroActor& hero);
    // The prices for the live level in the purchase mode in force.
    void RefreshForCurrentAmount();

    std::vector<int> tokens_;
    bool initDone_ = false;
};

}  // namespace ulvo
