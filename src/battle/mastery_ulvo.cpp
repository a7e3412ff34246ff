/*
 * Runs two upgrade rows for the player's hero, one raising the critical damage and one the
 * critical chance. Init connects the buttons and the UI manager's handlers, then copies the saved
 * levels from the profile into the hero, which holds the levels from then on. Pricing a row stores
 * its cost, and in max mode also the number of levels that cost buys. A purchase spends exactly
 * that stored cost, raises the level, recalculates the hero's value and prices again.
 * GameFormulas::onMaxBuy decides throughout whether the amount is fixed or follows the gold.
 */
#include "battle/mastery_ulvo.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/ulvo_page.h"
#include "battle/upgrade_price.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "platform/task/wait_cache.h"
#include "ui/button_courser.h"
#include "ui/refusal_notice.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Mastery_Ulvo)

void Mastery_Ulvo::DescribeFields(FieldList<Mastery_Ulvo>& f) {
    f("criticalUpgrade", &Mastery_Ulvo::criticalUpgrade);
    f("luckUpgrade", &Mastery_Ulvo::luckUpgrade);
    f("criticalLevel", &Mastery_Ulvo::criticalLevel);
    f("luckLevel", &Mastery_Ulvo::luckLevel);
    f("upgradeCriticalCost", &Mastery_Ulvo::upgradeCriticalCost);
    f("upgradeLuckCost", &Mastery_Ulvo::upgradeLuckCost);
    f("criticalDesc", &Mastery_Ulvo::criticalDesc);
    f("luckDesc", &Mastery_Ulvo::luckDesc);
    f("multiBuyCritical", &Mastery_Ulvo::multiBuyCritical);
    f("multiBuyLuck", &Mastery_Ulvo::multiBuyLuck);
}

namespace {

// Pricing and buying look up a row's generator under the same name, so a row can't be sold by
// another generator than the one that priced it.
constexpr std::string_view kCriticalGenerator = "HeroCritical";
constexpr std::string_view kLuckGenerator = "HeroLuck";

// Null until the manager has a hero. It is asked for on each use, because the manager owns the
// hero and replaces it when progress is reset.
Hero* PlayerHero() {
    GameManager* game = GameManager::Instance();
    return game && game->playerHero ? &*game->playerHero : nullptr;
}

void SetText(const Handle<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->text = std::move(text);
}

// One row's price for multiplier levels from level, into cost and the two labels.
void ShowFixed(std::string_view generator, int32_t level, int32_t multiplier, BigInteger& cost,
               const Handle<Text>& costLabel, const Handle<Text>& levelLabel) {
    // Without a generator the cost and the labels keep what they had. The level label shows the
    // level already held, not the one after the purchase: at level 10 with a multiplier of 5 it
    // reads 10, beside the price of five levels.
    const Generator* gen = UlvoPage::FindGenerator(generator);
    if (!gen) return;
    cost = UpgradePrice::Sum(level, *gen, multiplier);
    SetText(costLabel, BigIntPostfix::ShortForm(cost));
    SetText(levelLabel, std::to_string(level));
}

// Price and count come from one calculation and must be stored together, since the purchase spends
// the one and adds the other.
void ShowMax(std::string_view generator, int32_t level, const BigInteger& money, BigInteger& cost, int32_t& count,
             const Handle<Text>& costLabel, const Handle<Text>& levelLabel) {
    const Generator* gen = UlvoPage::FindGenerator(generator);
    if (!gen) return;
    const MaxPurchase max = UpgradePrice::Max(level, *gen, money);
    cost = max.price;
    count = max.levels;
    SetText(costLabel, BigIntPostfix::ShortForm(cost));
    SetText(levelLabel, std::to_string(level));
}

}  // namespace

Task Mastery_Ulvo::Init() {
    // The callbacks below can be called after this component is gone, so they hold a handle and
    // check it instead of keeping this.
    Handle<Mastery_Ulvo> self = this;
    ButtonCourser::AddFunction(criticalUpgrade.Get(), [self] {
        if (Mastery_Ulvo* m = self.Get()) m->UpgradeCritical();
    });
    ButtonCourser::AddFunction(luckUpgrade.Get(), [self] {
        if (Mastery_Ulvo* m = self.Get()) m->UpgradeLuck();
    });
    RefusalNotice::Attach(criticalUpgrade.Get(), std::string(RefusalNotice::NOT_ENOUGH_GOLD));
    RefusalNotice::Attach(luckUpgrade.Get(), std::string(RefusalNotice::NOT_ENOUGH_GOLD));
    co_await WaitCache::FixedUpdate();
    // Each row listens to both handlers: the one without an argument for a fixed amount, the other
    // for max mode, where the gold is passed along. The tokens are kept for OnDestroy.
    if (UIManager* ui = UIManager::Instance()) {
        tokens_.push_back(ui->BuyMultiplierUpdateHandler.Add([self] {
            if (Mastery_Ulvo* m = self.Get()) m->ChangeCriticalUpgradeCost();
        }));
        tokens_.push_back(ui->BuyMultiplierUpdateHandler.Add([self] {
            if (Mastery_Ulvo* m = self.Get()) m->ChangeLuckUpgradeCost();
        }));
        tokens_.push_back(ui->MaxBuyHandler.Add([self](const BigInteger& money) {
            if (Mastery_Ulvo* m = self.Get()) m->ChangeCriticalUpgradeCost(money);
        }));
        tokens_.push_back(ui->MaxBuyHandler.Add([self](const BigInteger& money) {
            if (Mastery_Ulvo* m = self.Get()) m->ChangeLuckUpgradeCost(money);
        }));
    }
    co_await WaitCache::FixedUpdate();
    GameManager* game = GameManager::Instance();
    // Read only after the second wait. Without a profile both rows start at level 0.
    const int32_t critical = game && game->playerData ? game->playerData->heroCritical : 0;
    const int32_t luck = game && game->playerData ? game->playerData->heroLuck : 0;
    if (Hero* hero = PlayerHero()) {
        // The saved levels alone aren't enough: the multiplier and the chance are derived from
        // them, so they are worked out here too. Critical mastery feeds the damage and luck
        // mastery the chance.
        hero->criticalMastery = critical;
        hero->luckMastery = luck;
        hero->critDmgMultiplier = GameFormulas::GetHeroCritDamageMultiplier(critical);
        hero->critChance = GameFormulas::GetHeroCritChance(luck);
    }
    // This overload doesn't ask whether the page is active, so the labels are filled even while it
    // is closed. The price is for one level; opening the page brings it to the amount in force.
    ChangeCriticalUpgradeCost(critical, 1);
    ChangeLuckUpgradeCost(luck, 1);
    ChangeCriticalDesc();
    ChangeLuckDesc();
    // Until now OnEnable does nothing, as it would price rows from levels not yet copied into the
    // hero.
    initDone_ = true;
}

// A closed page ignores the handlers' price changes, so it catches up whenever it opens.
void Mastery_Ulvo::OnEnable() {
    if (initDone_) RefreshForCurrentAmount();
}

void Mastery_Ulvo::OnDestroy() {
    UIManager* ui = UIManager::Instance();
    // The UI manager may already be gone when the scene is torn down, and then there is nothing to
    // unsubscribe from.
    if (!ui) return;
    for (int token : tokens_) {
        ui->BuyMultiplierUpdateHandler.Remove(token);
        ui->MaxBuyHandler.Remove(token);
    }
}

// In max mode the gold decides the number of levels, so it is read once and given to both rows.
// Otherwise the chosen multiplier is enough.
void Mastery_Ulvo::RefreshForCurrentAmount() {
    if (GameFormulas::onMaxBuy) {
        const BigInteger money = UlvoPage::CurrentMoney();
        ChangeCriticalUpgradeCost(money);
        ChangeLuckUpgradeCost(money);
    } else {
        ChangeCriticalUpgradeCost();
        ChangeLuckUpgradeCost();
    }
}

void Mastery_Ulvo::ChangeCriticalUpgradeCost(int32_t level, int32_t multiplier) {
    ShowFixed(kCriticalGenerator, level, multiplier, criticalCost, upgradeCriticalCost, criticalLevel);
}

void Mastery_Ulvo::ChangeLuckUpgradeCost(int32_t level, int32_t multiplier) {
    ShowFixed(kLuckGenerator, level, multiplier, luckCost, upgradeLuckCost, luckLevel);
}

void Mastery_Ulvo::ChangeCriticalUpgradeCost() {
    // A hidden row skips the work; OnEnable makes up for it.
    if (!isActiveAndEnabled()) return;
    if (Hero* hero = PlayerHero()) ChangeCriticalUpgradeCost(hero->criticalMastery, GameFormulas::buyMultiplier);
}

void Mastery_Ulvo::ChangeLuckUpgradeCost() {
    if (!isActiveAndEnabled()) return;
    if (Hero* hero = PlayerHero()) ChangeLuckUpgradeCost(hero->luckMastery, GameFormulas::buyMultiplier);
}

// Besides the price this stores buyMultiplierCritical, the count UpgradeCritical adds in max mode.
void Mastery_Ulvo::ChangeCriticalUpgradeCost(const BigInteger& money) {
    if (!isActiveAndEnabled()) return;
    if (Hero* hero = PlayerHero())
        ShowMax(kCriticalGenerator, hero->criticalMastery, money, criticalCost, buyMultiplierCritical,
                upgradeCriticalCost, criticalLevel);
}

void Mastery_Ulvo::ChangeLuckUpgradeCost(const BigInteger& money) {
    if (!isActiveAndEnabled()) return;
    if (Hero* hero = PlayerHero())
        ShowMax(kLuckGenerator, hero->luckMastery, money, luckCost, buyMultiplierLuck, upgradeLuckCost, luckLevel);
}

// Uses the stored costs, so following the gold in every frame takes no new price calculation.
void Mastery_Ulvo::Update() {
    UlvoPage::ShowAffordable(criticalUpgrade.Get(), criticalCost);
    UlvoPage::ShowAffordable(luckUpgrade.Get(), luckCost);
}

void Mastery_Ulvo::UpgradeCritical() {
    Hero* hero = PlayerHero();
    // Spend comes last, so no gold is taken when the hero or the generator is missing. The
    // generator is checked because without it the stored cost would not have been set by pricing.
    if (!hero || !UlvoPage::FindGenerator(kCriticalGenerator) || !UlvoPage::Spend(criticalCost)) return;
    // The count must match the cost just spent. From level 10, a max purchase priced for 7 levels
    // leads to 17, and a fixed multiplier of 5 leads to 15.
    hero->criticalMastery += GameFormulas::onMaxBuy ? buyMultiplierCritical : GameFormulas::buyMultiplier;
    // Derived from the new level, so it follows the line above and comes before the description,
    // which prints it.
    hero->critDmgMultiplier = GameFormulas::GetHeroCritDamageMultiplier(hero->criticalMastery);
    ChangeCriticalDesc();
    // In max mode the gold just spent changes what other rows can afford, so they are priced again
    // as well. With a fixed amount only this row's price has moved, because its level has.
    if (GameFormulas::onMaxBuy) UlvoPage::RepriceRowsForGoldLeft();
    else ChangeCriticalUpgradeCost(hero->criticalMastery, GameFormulas::buyMultiplier);
}

// The same steps as UpgradeCritical, with luckCost, buyMultiplierLuck and the critical chance. A
// change to the order there applies here too.
void Mastery_Ulvo::UpgradeLuck() {
    Hero* hero = PlayerHero();
    if (!hero || !UlvoPage::FindGenerator(kLuckGenerator) || !UlvoPage::Spend(luckCost)) return;
    hero->luckMastery += GameFormulas::onMaxBuy ? buyMultiplierLuck : GameFormulas::buyMultiplier;
    hero->critChance = GameFormulas::GetHeroCritChance(hero->luckMastery);
    ChangeLuckDesc();
    if (GameFormulas::onMaxBuy) UlvoPage::RepriceRowsForGoldLeft();
    else ChangeLuckUpgradeCost(hero->luckMastery, GameFormulas::buyMultiplier);
}

// The value is printed as it stands, without multiplying by 100: 1.5 shows as +1.50%.
void Mastery_Ulvo::ChangeCriticalDesc() {
    if (Hero* hero = PlayerHero()) SetText(criticalDesc, fmt::format("+{:.2f}%", hero->critDmgMultiplier));
}

void Mastery_Ulvo::ChangeLuckDesc() {
    if (Hero* hero = PlayerHero()) SetText(luckDesc, fmt::format("+{:.2f}%", hero->critChance));
}

// Resets only what is shown, not the hero's levels, so the fresh hero must be in place before this
// is called.
void Mastery_Ulvo::ResetMastery() {
    // The fresh hero's own levels: the labels then match what the next purchase continues from.
    Hero* hero = PlayerHero();
    // Priced for one level through the overload that also works on a closed page, so no label
    // keeps a level from the old run.
    ChangeCriticalUpgradeCost(hero ? hero->criticalMastery : 1, 1);
    ChangeLuckUpgradeCost(hero ? hero->luckMastery : 1, 1);
    ChangeCriticalDesc();
    ChangeLuckDesc();
    // On an open page this replaces the single-level prices with those for the amount in force; on
    // a closed one it changes nothing.
    RefreshForCurrentAmount();
}

}  // namespace ulvo
