/*
 * Holds the shared references of the user interface and passes requests on to the helpers that do
 * the work. Awake publishes the instance, then Start launches the start-up sequence, which fills
 * in the layout handles. Until that has happened the HUD, menu and overlay handles may be null, so
 * the accessors and transitions check them first. Card, gacha and version helpers are built for
 * each call and keep nothing between calls; the card lists and templates they work with live in
 * this object.
 */
#include "ui/ui_manager.h"

#include "platform/ads/house_advert.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "ui/camera_shake.h"
#include "ui/card_factory.h"
#include "ui/currency_game_menu.h"
#include "ui/gacha_result.h"
#include "ui/gacha_reveal.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/loading_screen.h"
#include "ui/stage_transition_overlay.h"
#include "ui/start_up_sequence.h"
#include "ui/version_stamp.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UIManager)

void UIManager::DescribeFields(FieldList<UIManager>& f) {
    // Only what the layout supplies is bound here. uiGame, gameMenu, stageTransition and
    // gachaResult are not among these fields, so a layout cannot set them by name.
    f("masterCanvas", &UIManager::masterCanvas);
    f("gameCanvas", &UIManager::gameCanvas);
    f("camShaker", &UIManager::camShaker);
    f("loading", &UIManager::loading);
    f("loadingPanel", &UIManager::loadingPanel);
    f("versionText", &UIManager::versionText);
    f("blackscreen", &UIManager::blackscreen);
    f("apiLoadingDim", &UIManager::apiLoadingDim);
    f("artifactCard", &UIManager::artifactCard);
    f("splashSeconds", &UIManager::splashSeconds);
    f("shopLayoutCard", &UIManager::shopLayoutCard);
    f("itemShopCard", &UIManager::itemShopCard);
}

// Runs ahead of Start and its start-up task, so code in that sequence that asks for Instance()
// finds this object.
void UIManager::Awake() {
    Store(this);
    HouseAdvert::SetStage(masterCanvas.Get());  // house adverts show over every layout
}

void UIManager::Start() { StartTask(Init()); }

// Hands back the sequence's own task, so whoever starts or awaits Init follows the whole start-up.
Task UIManager::Init() { return StartUpSequence::Run(*this); }

// Looked up afresh on each call; callers must expect null before the HUD is loaded.
InGameUI_Top* UIManager::Hud() {
    UIManager* ui = Instance();
    return ui ? ui->uiGame.Get() : nullptr;
}

// Null if any link is missing: the manager, its game menu or the menu's currency bar.
Currency_GameMenu* UIManager::MenuCurrency() {
    UIManager* ui = Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    return menu ? menu->currencySide.Get() : nullptr;
}

// Static so that callers such as TabGroup need not hold the manager; without one the refresh is
// dropped.
void UIManager::RefreshPricesForGold(const BigInteger& gold) {
    if (UIManager* ui = Instance()) ui->RaiseForGold(gold);
}

void UIManager::EnableLoadingDim(bool enable) {
    if (GameObject* dim = apiLoadingDim.Get()) dim->SetActive(enable);
}

void UIManager::ActivateStageTransition(int stageId) {
    StageTransitionOverlay* overlay = stageTransition.Get();
    if (!overlay) return;
    // The overlay learns its stage before it is activated, so whatever runs on activation already
    // has the new id. The dungeon variant keeps the same order.
    overlay->ShowTransition(stageId);
    overlay->gameObject()->SetActive(true);
}

void UIManager::ActivateDungeonTransition(int dungeonId) {
    StageTransitionOverlay* overlay = stageTransition.Get();
    if (!overlay) return;
    overlay->ShowDungeonTransition(dungeonId);
    overlay->gameObject()->SetActive(true);
}

// Cards

UnlockedCard_Hero* UIManager::AddVARNHeroesCard(const VARNHero& hero, int32_t level) {
    // The factory is a temporary working on this manager, so it must not be relied on to remember
    // anything after the call.
    return CardFactory(*this).AddHero(hero, level);
}

BarrackCard_Hero* UIManager::AddBarrackCard(const VARNHero& hero) { return CardFactory(*this).AddBarrack(hero); }

DungeonCard_Dungeon* UIManager::AddDungeonCard(const Dungeon& dungeon) {
    return CardFactory(*this).AddDungeon(dungeon);
}

void UIManager::AddArtifactCard(const Artifact& artifact, int32_t level) {
    CardFactory(*this).AddArtifact(artifact, level);
}

void UIManager::AddItemShopCard(const ShopItem& item) { CardFactory(*this).AddShopItem(item); }

ShopLayout_Shop* UIManager::AddShopLayout() { return CardFactory(*this).AddShopRow(); }

ShopLayout_Shop* UIManager::GetAvailableShopLayout() { return CardFactory(*this).FreeShopRow(); }

void UIManager::RefreshShopLayouts() { CardFactory(*this).RefreshShopRows(); }

// A static search over the list held here: it needs no factory bound to a mutable manager, which
// lets the lookup stay const.
UnlockedCard_Hero* UIManager::GetVARNHeroCard(int32_t id, HeroRarity rarity) const {
    return CardFactory::FindHero(varnHeroCardList, id, rarity);
}

BarrackCard_Hero* UIManager::GetBarrackHeroCard(int32_t id, HeroRarity rarity) const {
    return CardFactory::FindBarrack(barrackCardList, id, rarity);
}

// The gacha result and the legendary summon effect

GachaReveal UIManager::Reveal() const { return GachaReveal(gachaResult.Get(), gameMenu.Get()); }

// A draw without a count is one shard; the overload with a count does the showing.
void UIManager::ShowGachaResult(const VARNHero& hero) { ShowGachaResult(hero, 1); }

void UIManager::ShowGachaResult(const VARNHero& hero, int32_t shard) { Reveal().ShowOne(hero, shard); }

void UIManager::ShowGachaResult(const std::vector<VARNHero>& heroes) { Reveal().ShowMany(heroes); }

void UIManager::ShowLegendaryEffect(int32_t heroId) { Reveal().ShowLegendary(heroId); }

// The temporary GachaReveal belongs to the awaited expression, so it lives until the effect has
// finished. Splitting the line must keep the object alive across the wait.
Task UIManager::AsyncShowLegendaryEffect(int32_t heroId) { co_await Reveal().ShowLegendary(heroId); }

void UIManager::DisableLegendaryEffect() { Reveal().HideLegendary(); }

// The version stamp

void UIManager::ChangeVersion() { VersionStamp(versionText ? versionText->text : std::string()).Store(); }

// A missing label is treated as empty text rather than dereferenced. From a label reading
// "name\n1.2" the result is "1.2".
std::string UIManager::VersionNumber() const {
    return VersionStamp(versionText ? versionText->text : std::string()).Number();
}

}  // namespace ulvo
