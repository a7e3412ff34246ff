/*
 * Sells slash levels for gold and keeps the hero page's labels, prices and prestige button
 * current. damageCost ties it together: the repricing overloads set it, ShowPrice prints it,
 * Update enables the button by it and UpgradeDamage charges it, so it has to be recomputed when
 * the level, the selected amount or, in maximum mode, the gold changes. Init loads the slash
 * level, subscribes to the UI manager's two broadcasts and then starts the mastery and skill rows;
 * OnDestroy hands the subscription tokens back.
 */
#include "battle/ulvo_page.h"

#include "battle/game_manager.h"
#include "battle/mastery_ulvo.h"
#include "battle/skills_ulvo.h"
#include "battle/upgrade_price.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/task/wait_cache.h"
#include "progression/resource_manager.h"
#include "ui/button_courser.h"
#include "ui/expand_button.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/main_modal_window.h"
#include "ui/prestige_modal.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UlvoPage)

void UlvoPage::DescribeFields(FieldList<UlvoPage>& f) {
    f("damageUpgrade", &UlvoPage::damageUpgrade);
    f("damageText", &UlvoPage::damageText);
    f("dpsText", &UlvoPage::dpsText);
    f("upgradeDamageCost", &UlvoPage::upgradeDamageCost);
    f("masterySide", &UlvoPage::masterySide);
    f("skillSide", &UlvoPage::skillSide);
    f("levelText", &UlvoPage::levelText);
    f("prestigeBtn", &UlvoPage::prestigeBtn);
    f("prestigeImg", &UlvoPage::prestigeImg);
    f("multiBuy", &UlvoPage::multiBuy);
    f("expandable", &UlvoPage::expandable);
}

namespace {

constexpr std::string_view kSlashGenerator = "Hero";

GameManager* Game() { return GameManager::Instance(); }

Hero* PlayerHero() {
    GameManager* game = Game();
    return game && game->playerHero ? &*game->playerHero : nullptr;
}

}  // namespace

BigInteger UlvoPage::CurrentMoney() { return Ledger::Gold(); }

bool UlvoPage::Spend(const BigInteger& price) { return Ledger::SpendGold(price); }

void UlvoPage::ShowAffordable(Button* button, const BigInteger& price) {
    // Equality is enough: a price of 100 with exactly 100 gold leaves the button enabled.
    if (button) button->interactable = CurrentMoney() >= price;
}

void UlvoPage::RepriceRowsForGoldLeft() {
    if (UIManager* ui = UIManager::Instance()) ui->OnMaxBuy(CurrentMoney());
}

// Checked every frame because the page subscribes to no event for gold earned or spent elsewhere.
void UlvoPage::Update() { ShowAffordable(damageUpgrade.Get(), damageCost); }

const Generator* UlvoPage::FindGenerator(std::string_view name) {
    ResourceManager* registry = ResourceManager::Instance();
    return registry ? registry->GetGenerator(name) : nullptr;
}

Task UlvoPage::Init() {
    Handle<UlvoPage> self = this;
    ButtonCourser::AddFunction(damageUpgrade.Get(), [self] {
        if (UlvoPage* p = self.Get()) p->UpgradeDamage();
    });
    ButtonCourser::AddFunction(prestigeBtn.Get(), [self] {
        if (UlvoPage* p = self.Get()) p->OnPrestige();
    });
    co_await WaitCache::FixedUpdate();
    if (UIManager* ui = UIManager::Instance()) {
        multiplierToken_ = ui->BuyMultiplierUpdateHandler.Add([self] {
            if (UlvoPage* p = self.Get()) p->ChangeDamageUpgradeCostText();
        });
        maxToken_ = ui->MaxBuyHandler.Add([self](const BigInteger& money) {
            if (UlvoPage* p = self.Get()) p->ChangeDamageUpgradeCostText(money);
        });
    }
    co_await WaitCache::FixedUpdate();
    GameManager* game = Game();
    // Without a profile the hero starts at slash level 1.
    const int32_t slash = game && game->playerData ? game->playerData->heroSlash : 1;
    if (Hero* hero = PlayerHero()) {
        hero->slashMastery = slash;
        hero->damage = GameFormulas::GetHeroCalculatedDamage(slash);
        ChangeDamageText(hero->damage);
    }
    // This overload has no visibility check, so a page that starts hidden still gets a price. It
    // covers one level, whatever amount is selected.
    ChangeDamageUpgradeCostText(slash, 1);
    ChangeLevelText(slash);
    // Set only after the hero carries the profile's level, since OnEnable reprices from that
    // level. The rows start afterwards, mastery before skills.
    initDone_ = true;
    if (Mastery_Ulvo* mastery = masterySide.Get()) co_await mastery->Init();
    if (Skills_Ulvo* skills = skillSide.Get()) co_await skills->Init();
}

void UlvoPage::OnEnable() {
    // The broadcast overloads return early while the page is hidden, so a page shown again has to
    // catch up on missed changes here.
    if (initDone_) RefreshForCurrentAmount();
}

void UlvoPage::OnDestroy() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->BuyMultiplierUpdateHandler.Remove(multiplierToken_);
        ui->MaxBuyHandler.Remove(maxToken_);
    }
}

void UlvoPage::RefreshForCurrentAmount() {
    if (GameFormulas::onMaxBuy) ChangeDamageUpgradeCostText(CurrentMoney());
    else ChangeDamageUpgradeCostText();
}

void UlvoPage::ShowPrice() {
    if (Text* label = upgradeDamageCost.Get()) label->text = BigIntPostfix::ShortForm(damageCost);
}

void UlvoPage::ChangeDamageUpgradeCostText(int32_t level, int32_t multiplier) {
    const Generator* gen = FindGenerator(kSlashGenerator);
    // Without the generator the previous damageCost and its label stay as they are.
    if (!gen) return;
    damageCost = UpgradePrice::Sum(level, *gen, multiplier);
    ShowPrice();
}

void UlvoPage::ChangeDamageUpgradeCostText() {
    if (!isActiveAndEnabled()) return;
    if (Hero* hero = PlayerHero()) ChangeDamageUpgradeCostText(hero->slashMastery, GameFormulas::buyMultiplier);
}

void UlvoPage::ChangeDamageUpgradeCostText(const BigInteger& money) {
    if (!isActiveAndEnabled()) return;
    Hero* hero = PlayerHero();
    const Generator* gen = FindGenerator(kSlashGenerator);
    if (!hero || !gen) return;
    // Price and level count come from one result and must be stored together, because a purchase
    // charges damageCost and grants buyMultiplier levels.
    const MaxPurchase max = UpgradePrice::Max(hero->slashMastery, *gen, money);
    damageCost = max.price;
    buyMultiplier = max.levels;
    ShowPrice();
}

void UlvoPage::UpgradeDamage() {
    Hero* hero = PlayerHero();
    // Spend comes last because it takes the gold: a missing hero or generator stops the purchase
    // before anything is paid.
    if (!hero || !FindGenerator(kSlashGenerator) || !Spend(damageCost)) return;
    // The member buyMultiplier is the maximum-mode count, GameFormulas::buyMultiplier the selected
    // one. From level 12, a maximum of 7 leads to 19 and a selected 10 to 22.
    hero->slashMastery += GameFormulas::onMaxBuy ? buyMultiplier : GameFormulas::buyMultiplier;
    hero->damage = GameFormulas::GetHeroCalculatedDamage(hero->slashMastery);
    ChangeLevelText(hero->slashMastery);
    ChangeDamageText(hero->damage);
    // Spending has lowered the gold, so the old maximum no longer holds; this branch leaves the
    // slash row's new price to the broadcast as well.
    if (GameFormulas::onMaxBuy) RepriceRowsForGoldLeft();
    else ChangeDamageUpgradeCostText(hero->slashMastery, GameFormulas::buyMultiplier);
}

void UlvoPage::ChangeDamageText(const BigInteger& amount) {
    const std::string text = BigIntPostfix::ShortForm(amount);
    if (Text* label = damageText.Get()) label->text = text;
    if (Text* label = dpsText.Get()) label->text = text;
}

void UlvoPage::ChangeLevelText(int32_t level) {
    if (Text* label = levelText.Get()) label->text = std::to_string(level);
}

void UlvoPage::OnPrestige() {
    GameManager* game = Game();
    // Level 24 is turned away here and 25 passes. The check is needed because IsPrestigeAvailable
    // only tints the image and leaves the button clickable.
    if (!game || game->level < PRESTIGE_LEVEL) return;
    UIManager* ui = UIManager::Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    // Without a prestige box the backdrop alone would cover the screen with nothing to close.
    if (!menu || !menu->prestigeBox) return;
    if (MainModalWindow* modal = menu->mainModalWindow.Get()) modal->gameObject()->SetActive(true);
    if (Prestige_Modal* box = menu->prestigeBox.Get()) box->gameObject()->SetActive(true);
}

void UlvoPage::IsPrestigeAvailable() {
    GameManager* game = Game();
    const bool available = game && game->level >= PRESTIGE_LEVEL;
    if (Image* img = prestigeImg.Get()) img->color = available ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
}

// Only the page is reset here, not the hero. RefreshForCurrentAmount prices from the hero's live
// slashMastery, so that must be back at 1 before this call, or the old level's price replaces the
// one just set. On a hidden page the refresh does nothing, and the one-level price stands until
// OnEnable.
void UlvoPage::ResetUlvo() {
    ChangeDamageText(BigInteger(1));
    ChangeDamageUpgradeCostText(1, 1);
    ChangeLevelText(1);
    // The price must be the one for the amount a purchase buys now (it may not be one level).
    RefreshForCurrentAmount();
    if (Mastery_Ulvo* mastery = masterySide.Get()) mastery->ResetMastery();
    if (Skills_Ulvo* skills = skillSide.Get()) skills->ResetSkillBtn();
}

Mastery_Ulvo* UlvoPage::GetMasteryPage() const { return masterySide.Get(); }
Skills_Ulvo* UlvoPage::GetSkillSide() const { return skillSide.Get(); }

}  // namespace ulvo
