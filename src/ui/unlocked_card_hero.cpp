/*
 * Shows one owned hero and sells its levels, with the roster hero as the source of the live level
 * and damage. Init fills the labels, binds the button and subscribes to the buy-amount broadcasts;
 * until it finishes, OnEnable refreshes nothing. The pricing overloads lead to ShowPrice, which
 * stores the cost, prints it and sets the button state, so Upgrade charges the amount on display.
 * After a purchase Upgrade raises the roster level, then renews the price, damage and level texts.
 */
#include "ui/unlocked_card_hero.h"

#include <algorithm>

#include "battle/hero_actor.h"
#include "battle/ulvo_page.h"
#include "battle/upgrade_price.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/button_courser.h"
#include "ui/rarity_art.h"
#include "ui/ui_manager.h"
#include "util/chronos.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UnlockedCard_Hero)

void UnlockedCard_Hero::DescribeFields(FieldList<UnlockedCard_Hero>& f) {
    f("heroSprite", &UnlockedCard_Hero::heroSprite);
    f("heroName", &UnlockedCard_Hero::heroName);
    f("heroLevel", &UnlockedCard_Hero::heroLevel);
    f("heroDps", &UnlockedCard_Hero::heroDps);
    f("heroUpgradeCost", &UnlockedCard_Hero::heroUpgradeCost);
    f("upgradeBtn", &UnlockedCard_Hero::upgradeBtn);
    f("rarityFrame", &UnlockedCard_Hero::rarityFrame);
}

namespace {

void SetText(const Handle<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

// Seconds between the first purchase of a legendary hero and its entry into battle (the length
// of the legendary summon effect).
constexpr float LEGENDARY_ENTRY_SECONDS = 2.0f;

}  // namespace

// hero is a reference and is read only before the first wait, since the coroutine keeps the
// reference and not the object behind it; level is a copy and can be used later.
Task UnlockedCard_Hero::Init(const VARNHero& hero, int32_t level) {
    heroId = hero.id;
    heroRarity = hero.rarity;
    if (Image* portrait = heroSprite.Get()) portrait->sprite = hero.heroSprite;
    if (Image* frame = rarityFrame.Get()) frame->sprite = std::string(RarityArt::Frame(hero.rarity));
    SetText(heroName, hero.heroName);
    ShowLevel(level);
    // The callbacks capture this handle instead of the raw pointer, so a click or broadcast that
    // arrives after the card is gone finds null and does nothing.
    Handle<UnlockedCard_Hero> self = this;
    ButtonCourser::AddFunction(upgradeBtn.Get(), [self] {
        if (UnlockedCard_Hero* card = self.Get()) card->Upgrade();
    });
    // The task is hosted by the UI manager: after each wait the card may be gone.
    co_await WaitCache::FixedUpdate();
    if (!self) co_return;
    if (UIManager* ui = UIManager::Instance()) {
        tokens_.push_back(ui->MaxBuyHandler.Add([self](const BigInteger& money) {
            if (UnlockedCard_Hero* card = self.Get()) card->ChangeHeroUpgradeCost(money);
        }));
        tokens_.push_back(ui->BuyMultiplierUpdateHandler.Add([self] {
            if (UnlockedCard_Hero* card = self.Get()) card->ChangeHeroUpgradeCost();
        }));
    }
    co_await WaitCache::FixedUpdate();
    if (!self) co_return;
    ChangeHeroUpgradeCost(level, 1);
    ChangeDPSText();
    initDone_ = true;
    // The buy amount may have changed while the card was being set up.
    if (isActiveAndEnabled()) RefreshForCurrentAmount();
}

void UnlockedCard_Hero::OnEnable() {
    // A card hidden while the buy amount or the gold changed shows the current price again.
    if (initDone_) RefreshForCurrentAmount();
}

void UnlockedCard_Hero::OnDestroy() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    for (int token : tokens_) {
        ui->MaxBuyHandler.Remove(token);
        ui->BuyMultiplierUpdateHandler.Remove(token);
    }
}

HeroActor* UnlockedCard_Hero::Hero() const {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->GetVARNHero(heroId, heroRarity) : nullptr;
}

// Takes two lookups: id and rarity give the definition, whose name keys the generator. A non-null
// definition implies a non-null registry, so the second call needs no check of its own.
const Generator* UnlockedCard_Hero::HeroGenerator() const {
    ResourceManager* registry = ResourceManager::Instance();
    const VARNHero* definition = registry ? registry->GetRawVARNHero(heroId, heroRarity) : nullptr;
    return definition ? registry->GetGenerator(definition->heroName) : nullptr;
}

// On a hidden card the level and damage change at once, but the price waits for OnEnable because
// both pricing calls behind RefreshForCurrentAmount return early.
void UnlockedCard_Hero::Refresh() {
    const HeroActor* hero = Hero();
    if (!hero) return;
    ShowLevel(hero->level);
    ChangeDPSText(*hero);
    RefreshForCurrentAmount();
}

void UnlockedCard_Hero::RefreshForCurrentAmount() {
    if (GameFormulas::onMaxBuy) ChangeHeroUpgradeCost(UlvoPage::CurrentMoney());
    else ChangeHeroUpgradeCost();
}

void UnlockedCard_Hero::ShowPrice(BigInteger price) {
    upgradeCost = std::move(price);
    SetText(heroUpgradeCost, BigIntPostfix::ShortForm(upgradeCost));
    const HeroActor* hero = Hero();
    const bool roomToGrow = hero && hero->level < HeroActor::MAX_LEVEL;
    if (Button* button = upgradeBtn.Get()) button->interactable = roomToGrow && UlvoPage::CurrentMoney() >= upgradeCost;
}

void UnlockedCard_Hero::ShowLevel(int32_t level) { SetText(heroLevel, "Lv " + std::to_string(level)); }

void UnlockedCard_Hero::ChangeHeroUpgradeCost(int32_t level, int32_t multiplier) {
    const Generator* gen = HeroGenerator();
    if (!gen) return;
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires low ≤ high. With 10
    // levels left, a multiplier of 25 is priced as 10; at the cap it is priced as 1.
    const int32_t count = std::clamp(multiplier, 1, std::max(HeroActor::MAX_LEVEL - level, 1));
    ShowPrice(UpgradePrice::HeroSum(level, *gen, count));
}

void UnlockedCard_Hero::ChangeHeroUpgradeCost() {
    if (!isActiveAndEnabled()) return;
    if (const HeroActor* hero = Hero()) ChangeHeroUpgradeCost(hero->level, GameFormulas::buyMultiplier);
}

void UnlockedCard_Hero::ChangeHeroUpgradeCost(const BigInteger& money) {
    if (!isActiveAndEnabled()) return;
    const HeroActor* hero = Hero();
    const Generator* gen = HeroGenerator();
    if (!hero || !gen) return;
    const MaxPurchase max = UpgradePrice::HeroMax(hero->level, *gen, money);
    // The affordable count is cut to the levels left. If HeroMax returns 12 with 5 left,
    // buyMultiplier becomes 5 and the price is summed again, because max.price belongs to 12
    // levels.
    buyMultiplier = std::min(max.levels, std::max(HeroActor::MAX_LEVEL - hero->level, 1));
    ShowPrice(max.levels == buyMultiplier ? max.price : UpgradePrice::HeroSum(hero->level, *gen, buyMultiplier));
}

void UnlockedCard_Hero::ChangeHeroUpgradeCost(const HeroActor& /*hero*/, int32_t level) {
    ChangeHeroUpgradeCost(level, 1);
}

void UnlockedCard_Hero::ChangeDPSText(const HeroActor& hero) {
    SetText(heroDps, BigIntPostfix::ShortForm(hero.Damage()));
}

void UnlockedCard_Hero::ChangeDPSText() {
    if (const HeroActor* hero = Hero()) ChangeDPSText(*hero);
}

void UnlockedCard_Hero::Upgrade() {
    HeroActor* hero = Hero();
    // SpendGold comes last so that gold is taken only once the hero is known to exist and to be
    // below the cap.
    if (!hero || hero->level >= HeroActor::MAX_LEVEL || !Ledger::SpendGold(upgradeCost)) return;
    if (hero->level == 0) Summon(*hero);
    const int32_t added = GameFormulas::onMaxBuy ? buyMultiplier : GameFormulas::buyMultiplier;
    // The sum is made in 64 bits so that a large amount cannot overflow. Five levels below the cap
    // with a buy amount of 10, the price covered 5 levels and the level stops at MAX_LEVEL.
    hero->level = static_cast<int32_t>(std::min<int64_t>(int64_t{hero->level} + added, HeroActor::MAX_LEVEL));
    if (GameFormulas::onMaxBuy) ChangeHeroUpgradeCost(UlvoPage::CurrentMoney());
    else ChangeHeroUpgradeCost(hero->level, GameFormulas::buyMultiplier);
    ChangeDPSText(*hero);
    ShowLevel(hero->level);
}

// Upgrade raises the level right after this returns, so a legendary hero already has its new level
// during the delay. The handle lets the delayed call notice that the hero is gone.
void UnlockedCard_Hero::Summon(HeroActor& hero) {
    Handle<HeroActor> summoned = &hero;
    const auto enterBattle = [summoned] {
        HeroActor* actor = summoned.Get();
        if (!actor) return;
        actor->gameObject()->SetActive(true);
        if (ResourceManager* registry = ResourceManager::Instance())
            registry->SpawnSummonParticle(actor->transform().position());
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::BUTTON_UPGRADE_NEWSUMMON);
    };
    if (hero.properties.rarity != HeroRarity::Legendary) {
        enterBattle();
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowLegendaryEffect(hero.properties.id);
    Chronos::WaitOnSecond(enterBattle, LEGENDARY_ENTRY_SECONDS);
}

}  // namespace ulvo
