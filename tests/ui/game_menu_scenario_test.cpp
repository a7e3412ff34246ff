// The game menu in the running game: slash purchases by amount, tabs, the full-screen menu and Escape.
#include "battle/menu_fixture.h"

#include "battle/mastery_ulvo.h"
#include "battle/multi_buy_button.h"
#include "battle/upgrade_price.h"
#include "numbers/big_int_postfix.h"
#include "platform/core/state_dump.h"
#include "ui/audio/audio_manager.h"
#include "ui/currency_game_menu.h"
#include "ui/hero_page.h"
#include "ui/main_modal_window.h"
#include "ui/tab_button.h"
#include "ui/tab_group.h"

namespace ulvo::testing {
namespace {

class GameMenuScenario : public MenuFixture {
protected:
    void Choose(MultiBuy amount) { Menu().currencySide->GetMultiBuyButton(amount)->OnClick(); }
    void SelectTab(const char* name) {
        TabButton* tab = Menu().gameObject()->Find(std::string("Menu/TabBar/") + name)->GetComponent<TabButton>();
        tab->tabGroup->OnTabSelected(tab);
    }
    BigInteger SlashPrice(int32_t level, int32_t count) { return UpgradePrice::Sum(level, Gen("Hero"), count); }
};

TEST_F(GameMenuScenario, TenSlashLevelsChargeTheirSumAndRaiseTheDamage) {
    Ulvo().slashMastery = 5;
    Choose(MultiBuy::TEN);
    BigInteger expected = 0;
    for (int32_t l = 5; l < 15; ++l) expected += GameFormulas::GetUpgradeCost(l, Gen("Hero"), 1);
    EXPECT_EQ(Page().damageCost, expected);
    EXPECT_EQ(Page().upgradeDamageCost->text, BigIntPostfix::ShortForm(expected));
    EXPECT_EQ(StateDump::Build()["buyMultiplier"], 10);

    // Refused: one short of the price changes nothing.
    SetMoney(expected - BigInteger(1));
    Click(Page().damageUpgrade.Get());
    EXPECT_EQ(Ulvo().slashMastery, 5);
    EXPECT_EQ(Money(), expected - BigInteger(1));

    SetMoney(expected + BigInteger(7));
    const BigInteger before = Ulvo().damage;
    Click(Page().damageUpgrade.Get());
    EXPECT_EQ(Money(), BigInteger(7));
    EXPECT_EQ(Ulvo().slashMastery, 15);
    EXPECT_EQ(Ulvo().damage, GameFormulas::GetHeroCalculatedDamage(15));
    EXPECT_GT(Ulvo().damage, before);
    EXPECT_EQ(Page().levelText->text, "15");
    EXPECT_EQ(Page().damageText->text, BigIntPostfix::ShortForm(Ulvo().damage));
    EXPECT_EQ(Page().damageCost, SlashPrice(15, 10)) << "the next ten";

    // The damage shown is the damage a tap deals.
    Enemy* enemy = Current();
    ASSERT_TRUE(enemy);
    enemy->maxHealth = enemy->health = BigInteger(1000000);
    Game().EnqueueDamage(Ulvo().damage);
    Frame();
    EXPECT_EQ(BigInteger(1000000) - enemy->health, Ulvo().damage);
}

TEST_F(GameMenuScenario, MaxBuysWhatTheGoldAllows) {
    Ulvo().slashMastery = 3;
    const BigInteger money = SlashPrice(3, 40) + BigInteger(1);
    SetMoney(money);
    Choose(MultiBuy::MAX);
    EXPECT_TRUE(StateDump::Build()["onMaxBuy"].get<bool>());
    EXPECT_EQ(Page().buyMultiplier, 40);
    EXPECT_EQ(Page().damageCost, SlashPrice(3, 40));
    // The critical row priced its own maximum from the gold when the mode was chosen.
    Mastery_Ulvo& mastery = *Page().masterySide.Get();
    const MaxPurchase critical = UpgradePrice::Max(0, Gen("HeroCritical"), money);
    EXPECT_EQ(mastery.criticalCost, critical.price);
    EXPECT_EQ(mastery.buyMultiplierCritical, critical.levels);
    Click(Page().damageUpgrade.Get());
    EXPECT_EQ(Ulvo().slashMastery, 43);
    EXPECT_EQ(Money(), BigInteger(1));
    // With the gold gone the next price is one level's, and it is refused.
    EXPECT_EQ(Page().damageCost, GameFormulas::GetUpgradeCost(43, Gen("Hero"), 1));
    Click(Page().damageUpgrade.Get());
    EXPECT_EQ(Ulvo().slashMastery, 43);
    // Every other row re-priced from the gold left, so none offers what can no longer be paid,
    // and the unaffordable buttons look disabled until gold arrives.
    EXPECT_EQ(mastery.criticalCost, GameFormulas::GetUpgradeCost(0, Gen("HeroCritical"), 1));
    EXPECT_EQ(mastery.buyMultiplierCritical, 1);
    Frame();
    EXPECT_FALSE(mastery.criticalUpgrade->IsInteractable());
    EXPECT_FALSE(Page().damageUpgrade->IsInteractable());
    SetMoney(mastery.criticalCost);
    EXPECT_TRUE(mastery.criticalUpgrade->IsInteractable()) << "live again once the gold covers it";
    EXPECT_FALSE(Page().damageUpgrade->IsInteractable());
}

TEST_F(GameMenuScenario, TabsShowTheirPageAndAHiddenPageCatchesUpWithTheAmount) {
    SelectTab("TabHeroes");
    EXPECT_TRUE(Menu().heroPage->gameObject()->activeSelf());
    EXPECT_FALSE(Page().gameObject()->activeSelf());
    // The diamonds are the battle HUD's alone.
    EXPECT_FALSE(Menu().currencySide->diamondCurrency->activeSelf());
    EXPECT_FALSE(Menu().currencySide->keyCurrency->activeSelf());

    Choose(MultiBuy::TWENTY_FIVE);  // while the main-hero page is hidden
    SelectTab("TabUlvo");
    EXPECT_TRUE(Page().gameObject()->activeSelf());
    EXPECT_FALSE(Menu().heroPage->gameObject()->activeSelf());
    EXPECT_EQ(Page().damageCost, SlashPrice(Ulvo().slashMastery, 25));
    EXPECT_EQ(Page().upgradeDamageCost->text, BigIntPostfix::ShortForm(Page().damageCost));
    Mastery_Ulvo& mastery = *Page().masterySide.Get();
    EXPECT_EQ(mastery.luckCost, UpgradePrice::Sum(Ulvo().luckMastery, Gen("HeroLuck"), 25));
}

TEST_F(GameMenuScenario, EscapeClosesTheModalThenTheFullScreenMenu) {
    Menu().ActivateExpander();
    Seconds(0.5);
    EXPECT_TRUE(Menu().IsFullScreen());
    MainModalWindow& modal = *Menu().mainModalWindow.Get();
    EXPECT_FALSE(modal.gameObject()->activeSelf()) << "hidden after start-up";
    modal.gameObject()->SetActive(true);

    PressKey(Key::Escape);
    EXPECT_FALSE(modal.gameObject()->activeSelf());
    EXPECT_TRUE(Menu().IsFullScreen());
    PressKey(Key::Escape);
    EXPECT_FALSE(Menu().IsFullScreen());
    Seconds(0.5);
    EXPECT_TRUE(Menu().skillPage->gameObject()->activeInHierarchy()) << "the skill bar is back";
}

// The shop tab opens the shop view: the menu full screen with the shop's music. Another tab, the
// header's expander or Escape end it with the music of the battle as it stands by then.
TEST_F(GameMenuScenario, TheShopTabOpensTheShopViewAndLeavingItBringsBackTheBattleMusic) {
    AudioManager& audio = *AudioManager::Instance();
    UIManager& ui = *UIManager::Instance();
    const auto playing = [&] { return audio.bgmSource->clip().path; };
    const auto track = [&](BGM music) { return audio.bgmClips[static_cast<size_t>(music)].path; };
    Button* expander = Menu().gameObject()->Find("Menu/Header/Expander")->GetComponent<Button>();
    const auto shopView = [&](bool open) {
        Seconds(0.5);
        EXPECT_EQ(Menu().IsFullScreen(), open);
        EXPECT_EQ(ui.onShop, open);
    };

    SelectTab("TabShop");
    shopView(true);
    EXPECT_EQ(playing(), track(BGM::SHOP));
    Game().enemiesKilled = Game().enemiesRequired;
    Game().GetBoss(0);
    ASSERT_TRUE(Until([&] { return Game().bossStart; }, 1));
    EXPECT_EQ(playing(), track(BGM::SHOP)) << "the boss fight leaves the shop's music alone";
    SelectTab("TabHeroes");
    shopView(false);
    EXPECT_EQ(playing(), track(BGM::BOSS));

    SelectTab("TabShop");
    shopView(true);
    Click(expander);
    shopView(false);
    EXPECT_EQ(playing(), track(BGM::BOSS));
    Click(expander);  // on the shop page, expanding is the shop view again
    shopView(true);
    Game().bossTime = 0;
    ASSERT_TRUE(Until([&] { return Game().bossSession == BossSession::WAIT; }, 1));
    PressKey(Key::Escape);
    shopView(false);
    EXPECT_EQ(playing(), track(BGM::MAIN));

    // Elsewhere the expander only grows the menu: no shop view, no change of music.
    SelectTab("TabUlvo");
    Click(expander);
    Seconds(0.5);
    EXPECT_TRUE(Menu().IsFullScreen());
    EXPECT_FALSE(ui.onShop);
    EXPECT_EQ(playing(), track(BGM::MAIN));
}

}  // namespace
}  // namespace ulvo::testing
