// The root of the user interface and the conductor of start-up; relays the buy-amount broadcasts.
// The work behind it: the start-up task (StartUpSequence), the cards of the menu pages
// (CardFactory), what a gacha draw shows (GachaReveal), the version stamp (VersionStamp) and the
// buy broadcasts themselves (BuyBroadcasts).
#pragma once

#include <string>
#include <vector>

#include "model/artifact.h"
#include "model/hero_rarity.h"
#include "model/varn_hero.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/object_template.h"
#include "platform/core/scene_singleton.h"
#include "ui/buy_broadcasts.h"
#include "ui/start_up_step.h"

namespace ulvo {

class ArtifactCard_Artifact;
class BarrackCard_Hero;
class CameraShake;
class Currency_GameMenu;
class GachaResult;
class GachaReveal;
class HowToPlay;
class LoadingScreen;
class Text;
class InGameUI_Bottom;
class ShopItemCard_Shop;
class ShopLayout_Shop;
struct ShopItem;
class InGameUI_Top;
class UIPrestige;
class UnlockedCard_Hero;
struct VARNHero;
class StageTransitionOverlay;
class DungeonCard_Dungeon;
struct Dungeon;

// The buy broadcasts (MaxBuyHandler, BuyMultiplierUpdateHandler) and their overridable raisers
// (OnMaxBuy, OnMultiplierUpdate) are the UI manager's own, from BuyBroadcasts.
class UIManager : public Component, public SceneSingleton<UIManager>, public BuyBroadcasts {
    ULVO_COMPONENT(UIManager)
public:
    static constexpr std::string_view UI_PATH = "Prefabs/UI/";
    static constexpr std::string_view HERO_CARD_PATH = "Prefabs/UI/HeroCard";
    static constexpr std::string_view BARRACK_CARD_PATH = "Prefabs/UI/BarrackCard";
    static constexpr std::string_view DUNGEON_CARD_PATH = "Prefabs/UI/DungeonCard";

    Handle<GameObject> masterCanvas;
    Handle<GameObject> gameCanvas;
    Handle<CameraShake> camShaker;
    Handle<LoadingScreen> loading;
    Handle<GameObject> loadingPanel;  // covers the game until a login has succeeded
    Handle<GameObject> blackscreen;
    Handle<GameObject> apiLoadingDim;
    bool onShop = false;
    Handle<InGameUI_Top> uiGame;
    Handle<InGameUI_Bottom> gameMenu;
    Handle<UIPrestige> uiPrestige;  // the developer's prestige panel, found in the game menu
    Handle<GachaResult> gachaResult;
    // NOLINTBEGIN(bugprone-reserved-identifier): the layout roots keep their documented names
    Handle<GameObject> _UiGame;
    Handle<GameObject> _UIGameMenu;
    Handle<StageTransitionOverlay> stageTransition;
    Handle<GameObject> _StageTransition;
    Handle<GameObject> _GachaResult;
    // NOLINTEND(bugprone-reserved-identifier)
    Handle<HowToPlay> htp;
    Handle<GameObject> _htp;
    Handle<Text> versionText;    // "name\nmajor.minor"; kept in front of the loaded layouts
    TemplateRef shopLayoutCard;  // a shop row of two item slots
    TemplateRef itemShopCard;
    std::vector<Handle<ShopLayout_Shop>> shopLayoutCardList;
    std::vector<Handle<ShopItemCard_Shop>> itemShopCardList;
    std::vector<Handle<UnlockedCard_Hero>> varnHeroCardList;
    std::vector<Handle<BarrackCard_Hero>> barrackCardList;
    std::vector<Handle<DungeonCard_Dungeon>> dungeonCardList;
    TemplateRef artifactCard;
    std::vector<Handle<ArtifactCard_Artifact>> artifactCardList;  // in creation order

    static void DescribeFields(FieldList<UIManager>& fields);

    // The start-up sequence; started once when the component becomes active.
    Task Init();
    // True once Init has finished; taps are ignored before.
    bool OnInit() const { return _onInit; }

    // Shows or hides the dimmer over the screen while a server request is in flight.
    void EnableLoadingDim(bool enable);
    // The battle HUD and the menu's currency bar of the running game, or null.
    static InGameUI_Top* Hud();
    static Currency_GameMenu* MenuCurrency();
    // Prices and price buttons follow the gold, in the purchase mode in force (RaiseForGold).
    static void RefreshPricesForGold(const BigInteger& gold);
    // Shows the stage transition overlay with the plate of stageId (1-based).
    void ActivateStageTransition(int stageId);
    // Shows the stage transition overlay with the plate of dungeon scenery dungeonId (1-based).
    void ActivateDungeonTransition(int dungeonId);
    // A card for an acquired artifact under the artifact page's list, set up for level.
    void AddArtifactCard(const Artifact& artifact, int32_t level);

    // The gacha result screen: one hero with one shard, one hero with a shard count, or the
    // ten-hero plate.
    void ShowGachaResult(const VARNHero& hero);
    void ShowGachaResult(const VARNHero& hero, int32_t shard);
    void ShowGachaResult(const std::vector<VARNHero>& heroes);
    // The owned-hero card of a new roster hero, on the heroes page; its set-up runs as a task.
    UnlockedCard_Hero* AddVARNHeroesCard(const VARNHero& hero, int32_t level);
    // The barracks card of a definition, owned or not.
    BarrackCard_Hero* AddBarrackCard(const VARNHero& hero);
    // The card of a dungeon on the dungeons page, with 3 entries; its set-up runs as a task.
    DungeonCard_Dungeon* AddDungeonCard(const Dungeon& dungeon);
    // The first card of this id and rarity; none (a debug line unless the list is empty).
    UnlockedCard_Hero* GetVARNHeroCard(int32_t id, HeroRarity rarity) const;
    BarrackCard_Hero* GetBarrackHeroCard(int32_t id, HeroRarity rarity) const;
    // The legendary summon effect of a hero id over the modal window; it hides itself after 2 s.
    void ShowLegendaryEffect(int32_t heroId);
    Task AsyncShowLegendaryEffect(int32_t heroId);
    void DisableLegendaryEffect();

    // Shop page: a card in the first free slot (a new row when every row is full), then the rows
    // hide their empty slots.
    void AddItemShopCard(const ShopItem& item);
    ShopLayout_Shop* AddShopLayout();
    ShopLayout_Shop* GetAvailableShopLayout();
    void RefreshShopLayouts();

    // How long the splash stays before loading begins, in seconds.
    float splashSeconds = 5;
    // Developer and test runs: start as a player who has finished the tutorial.
    bool skipTutorial = false;
    // The start-up step running (or the last one reached), and whether a step failed.
    StartUpStep startUpStep = StartUpStep::Splash;
    bool startUpFailed = false;

    // Stores the version stamp of the version label's second line and its check digits under the
    // preference "version".
    void ChangeVersion();
    // The second line of the version label ("major.minor"); empty without one.
    std::string VersionNumber() const;

protected:
    void Awake() override;
    void Start() override;

private:
    friend class StartUpSequence;  // fills in the layouts and OnInit

    GachaReveal Reveal() const;

    bool _onInit = false;
};

}  // namespace ulvo
