#include "ui/ui_manager.h"

#include <charconv>

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/hero_actor.h"
#include "battle/ulvo_page.h"
#include "numbers/game_formulas.h"
#include "persistence/preference_keys.h"
#include "persistence/rest_manager.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/random.h"
#include "platform/haptics/vibration.h"
#include "platform/store/preference_store.h"
#include "platform/store/resource_store.h"
#include "progression/content_check.h"
#include "progression/dungeon_manager.h"
#include "progression/prestige_points.h"
#include "progression/quest_manager.h"
#include "progression/resource_manager.h"
#include "progression/shop_manager.h"
#include "progression/stage_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/audio/audio_manager.h"
#include "ui/barrack_card_hero.h"
#include "ui/camera_shake.h"
#include "ui/currency_game_menu.h"
#include "ui/dungeon_card_dungeon.h"
#include "ui/dungeon_page.h"
#include "ui/gacha_result.h"
#include "ui/helpers.h"
#include "ui/hero_page.h"
#include "ui/how_to_play.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/legendary_summon_effect.h"
#include "ui/loading_screen.h"
#include "ui/main_modal_window.h"
#include "ui/shop_item_card_shop.h"
#include "ui/shop_layout_shop.h"
#include "ui/shop_page.h"
#include "ui/stage_transition_overlay.h"
#include "ui/ui_prestige.h"
#include "ui/unlocked_card_hero.h"
#include "util/check_digit_extension.h"
#include "util/l_logger.h"
#include "util/pre_loader.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UIManager)

void UIManager::DescribeFields(FieldList<UIManager>& f) {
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

void UIManager::Awake() { Store(this); }

void UIManager::Start() { StartTask(Init()); }

void UIManager::OnMaxBuy(const BigInteger& money) {
    if (GameFormulas::onMaxBuy && !MaxBuyHandler.Empty()) MaxBuyHandler.Raise(money);
}

void UIManager::OnMultiplierUpdate() {
    if (!GameFormulas::onMaxBuy && !BuyMultiplierUpdateHandler.Empty()) BuyMultiplierUpdateHandler.Raise();
}

InGameUI_Top* UIManager::Hud() {
    UIManager* ui = Instance();
    return ui ? ui->uiGame.Get() : nullptr;
}

Currency_GameMenu* UIManager::MenuCurrency() {
    UIManager* ui = Instance();
    InGameUI_Bottom* menu = ui ? ui->gameMenu.Get() : nullptr;
    return menu ? menu->currencySide.Get() : nullptr;
}

void UIManager::RefreshPricesForGold(const BigInteger& gold) {
    UIManager* ui = Instance();
    if (!ui) return;
    if (GameFormulas::onMaxBuy) ui->OnMaxBuy(gold);
    else ui->OnMultiplierUpdate();
}

void UIManager::EnableLoadingDim(bool enable) {
    if (GameObject* dim = apiLoadingDim.Get()) dim->SetActive(enable);
}

void UIManager::ShowGachaResult(const VARNHero& hero) { ShowGachaResult(hero, 1); }

void UIManager::ShowGachaResult(const VARNHero& hero, int32_t shard) {
    if (GachaResult* result = gachaResult.Get()) result->ShowSingle(hero, shard);
}

void UIManager::ShowGachaResult(const std::vector<VARNHero>& heroes) {
    if (GachaResult* result = gachaResult.Get()) result->ShowMulti(heroes);
}

ShopLayout_Shop* UIManager::AddShopLayout() {
    InGameUI_Bottom* menu = gameMenu.Get();
    ShopPage* page = menu ? menu->shopPage.Get() : nullptr;
    GameObject* content = page ? page->contentTransform.Get() : nullptr;
    if (!content || !shopLayoutCard) return nullptr;
    ShopLayout_Shop* row = shopLayoutCard->Instantiate(content)->GetComponent<ShopLayout_Shop>();
    if (row) shopLayoutCardList.push_back(row);
    return row;
}

ShopLayout_Shop* UIManager::GetAvailableShopLayout() {
    for (const Handle<ShopLayout_Shop>& row : shopLayoutCardList)
        if (ShopLayout_Shop* r = row.Get(); r && !r->IsFilled()) return r;
    return AddShopLayout();
}

void UIManager::RefreshShopLayouts() {
    for (const Handle<ShopLayout_Shop>& row : shopLayoutCardList)
        if (ShopLayout_Shop* r = row.Get()) r->Check();
}

void UIManager::AddItemShopCard(const ShopItem& item) {
    ShopLayout_Shop* row = GetAvailableShopLayout();
    GameObject* slot = row ? row->GetAvailableSpace() : nullptr;
    if (!slot || !itemShopCard) return;
    ShopItemCard_Shop* card = itemShopCard->Instantiate(slot)->GetComponent<ShopItemCard_Shop>();
    if (!card) return;
    // The shop page is hidden during start-up, so the UI manager hosts the card's set-up.
    StartTask(card->Init(item));
    itemShopCardList.push_back(card);
    RefreshShopLayouts();
}

void UIManager::ActivateStageTransition(int stageId) {
    StageTransitionOverlay* overlay = stageTransition.Get();
    if (!overlay) return;
    overlay->ShowTransition(stageId);
    overlay->gameObject()->SetActive(true);
}

void UIManager::ActivateDungeonTransition(int dungeonId) {
    StageTransitionOverlay* overlay = stageTransition.Get();
    if (!overlay) return;
    overlay->ShowDungeonTransition(dungeonId);
    overlay->gameObject()->SetActive(true);
}

void UIManager::AddArtifactCard(const Artifact& artifact, int32_t level) {
    InGameUI_Bottom* menu = gameMenu.Get();
    ArtifactPage* page = menu ? menu->artifactPage.Get() : nullptr;
    if (!artifactCard || !page) return;
    GameObject* card = artifactCard->Instantiate(page->contentTransform.Get());
    ArtifactCard_Artifact* component = card->GetComponent<ArtifactCard_Artifact>();
    if (!component) return;
    // Hosted here: the card may sit on a hidden page, where it cannot run tasks of its own.
    StartTask(component->Init(artifact, level));
    artifactCardList.push_back(component);
}

void UIManager::BringToFront(GameObject* object) {
    if (object) object->SetAsLastSibling();
}

void UIManager::BringLoadingToFront() {
    BringToFront(loadingPanel.Get());
    if (Text* label = versionText.Get()) BringToFront(label->gameObject());
}

bool UIManager::RefuseBrokenContent() {
    const ResourceStore* store = ResourceStore::Installed();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    if (!store || !templates) return false;
    const std::vector<std::string> errors = ContentCheck::Run(*store, *templates).problems;
    if (errors.empty()) return false;
    for (const std::string& e : errors) PlatformLog::Write(LogSeverity::Error, "content error: " + e);
    PlatformLog::Write(LogSeverity::Error,
                       fmt::format("the content has {} problem(s); the game cannot start", errors.size()));
    Application::Quit(2);
    return true;
}

void UIManager::BeginStep(StartUpStep step) {
    startUpStep = step;
    if (LoadingScreen* screen = loading.Get()) screen->ShowStep(step);
}

void UIManager::FailStep(std::string_view reason) {
    startUpFailed = true;
    PlatformLog::Write(LogSeverity::Error,
                       fmt::format("start-up failed at step {}: {}", ToString(startUpStep), reason));
    if (LoadingScreen* screen = loading.Get()) screen->ShowFailure(startUpStep);
}

Task UIManager::LoadLayout(std::string_view name, Handle<GameObject>& root, bool active) {
    co_await PreLoader::Load(
        std::string(UI_PATH) + std::string(name), [&root](GameObject* loaded) { root = loaded; }, masterCanvas.Get(),
        active);
    BringLoadingToFront();
}

Task UIManager::Init() {
    GameManager* game = GameManager::Instance();
    LLogger::debugActive = game ? game->onDebugBuild : LLogger::debugActive;
    _onInit = false;
    BeginStep(StartUpStep::Splash);
    if (RefuseBrokenContent()) co_return;
    Vibration::Init();
    co_await Helpers::WaitForSeconds(splashSeconds);

    if (GameObject* cover = blackscreen.Get()) Destroy(cover);
    if (ResourceManager* registry = ResourceManager::Instance())
        if (GameObject* splash = registry->splashVideo.Get()) Destroy(splash);
    EnableLoadingDim(false);
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::LoadingScreen);
    LoadingScreen* screen = loading.Get();
    if (!screen) co_return FailStep("the scene has no loading screen");
    co_await screen->Init();

    BeginStep(StartUpStep::BattleHud);
    co_await LoadLayout("IngameUI_17Dec", _UiGame, true);
    uiGame = PreLoader::Get<InGameUI_Top>(_UiGame.Get());
    if (!uiGame) co_return FailStep("IngameUI_17Dec has no InGameUI_Top");
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::GameMenu);
    co_await LoadLayout("GameMenu_20DecNEW", _UIGameMenu, true);
    gameMenu = PreLoader::Get<InGameUI_Bottom>(_UIGameMenu.Get());
    if (!gameMenu) co_return FailStep("GameMenu_20DecNEW has no InGameUI_Bottom");
    uiPrestige = _UIGameMenu->GetComponentInChildren<UIPrestige>(true);
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::StageTransition);
    co_await LoadLayout("Particles/StageTransition_16Dec", _StageTransition, false);
    stageTransition = PreLoader::Get<StageTransitionOverlay>(_StageTransition.Get());
    if (!stageTransition) co_return FailStep("StageTransition_16Dec has no StageTransitionOverlay");
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::GachaResult);
    co_await LoadLayout("Gacha_Result", _GachaResult, false);
    gachaResult = PreLoader::Get<GachaResult>(_GachaResult.Get());
    if (!gachaResult) co_return FailStep("Gacha_Result has no GachaResult");
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Tutorial);
    co_await LoadLayout("HTP", _htp, false);
    htp = PreLoader::Get<HowToPlay>(_htp.Get());
    if (!htp) co_return FailStep("HTP has no HowToPlay");
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Camera);
    if (!camShaker) camShaker = CameraShake::OnMainCamera();
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Content);
    if (ResourceManager* registry = ResourceManager::Instance()) co_await registry->Init();
    BeginStep(StartUpStep::Game);
    if (game) co_await game->Init();
    BeginStep(StartUpStep::Stages);
    if (StageManager* stages = StageManager::Instance()) co_await stages->Init();
    co_await Helpers::WaitForFixedUpdate();
    BeginStep(StartUpStep::Dungeons);
    if (DungeonManager* dungeons = DungeonManager::Instance()) co_await dungeons->Init();
    BeginStep(StartUpStep::Shop);
    ShopManager* shop = ShopManager::Instance();
    if (shop) co_await shop->Init();
    BeginStep(StartUpStep::Audio);
    AudioManager* audio = AudioManager::Instance();
    if (audio) co_await audio->Init();
    co_await Helpers::WaitForFixedUpdate();
    BeginStep(StartUpStep::Quests);
    if (QuestManager* quests = QuestManager::Instance()) co_await quests->Init();

    BeginStep(StartUpStep::BattleScreen);
    if (audio) audio->PlayBGM(BGM::MAIN);
    co_await Helpers::WaitForFixedUpdate();
    InGameUI_Top* hud = uiGame.Get();
    InGameUI_Bottom* menu = gameMenu.Get();
    if (game) {
        hud->ChangeBossButton(BossSession::AUTO);
        hud->ChangeEnemyLeftText(game->enemiesKilled, game->enemiesRequired);
        if (Enemy* enemy = game->currentEnemy.Get()) hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
        if (game->playerData) hud->ChangeMoneyText(BigInteger::Parse(game->playerData->money));
    }
    co_await Helpers::WaitForFixedUpdate();
    if (StageIndicator* indicator = hud->stageIndicator.Get()) co_await indicator->Init(game ? game->level : 1);
    co_await menu->Init();
    co_await hud->Init();
    co_await htp->Init();
    co_await Helpers::WaitForFixedUpdate();
    if (Currency_GameMenu* currency = menu->currencySide.Get()) {
        currency->Init();
        if (game && game->playerData) currency->ChangePrestigePointText(PrestigePoints::Get());
    }
    if (UlvoPage* page = menu->ulvoPage.Get()) page->IsPrestigeAvailable();
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Cards);
    co_await CreateBarrackCards();
    co_await CreateDungeonCards();
    for (int k = 0; shop && k < shop->GetItemShopCount(); ++k) {
        AddItemShopCard(*shop->GetShopItem(k));
        if (k % 3 == 0) co_await Helpers::WaitForFixedUpdate();
    }
    BeginStep(StartUpStep::Rosters);
    co_await RestoreStoredRosters();
    co_await HandOver();
}

Task UIManager::HandOver() {
    if (!skipTutorial && HowToPlay::IsDue()) _htp->SetActive(true);
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::HandOver);
    loading->ActivateLoginScreen(true);
    BringToFront(_StageTransition.Get());
    BringToFront(apiLoadingDim.Get());
    GameFormulas::buyMultiplier = 1;
    GameFormulas::onMaxBuy = false;
    _onInit = true;
    loading->RunAutoLogin();
}

void UIManager::ChangeVersion() {
    const std::string number = VersionNumber();
    const size_t dot = number.find('.');
    int minor = 0;
    const std::string_view minorText =
        dot == std::string::npos ? std::string_view{} : std::string_view(number).substr(dot + 1);
    const auto [end, error] = std::from_chars(minorText.data(), minorText.data() + minorText.size(), minor);
    const std::string digits = number.substr(0, dot) + std::string(minorText);
    if (dot == std::string::npos || error != std::errc{} || end != minorText.data() + minorText.size() ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        LLogger::W("The version label has no major.minor number on its second line");
        return;
    }
    const std::string c1 = CheckDigitExtension::CheckDigit(digits);
    const std::string c2 = CheckDigitExtension::CheckDigit(digits + c1 + std::to_string(Random::Range(1, 1000)));
    PreferenceStore& preferences = PreferenceStore::Default();
    preferences.SetInt(PreferenceKeys::VERSION, minor * 100 + (c1[0] - '0') * 10 + (c2[0] - '0'));
    LLogger::D("Version Checking Digits: " + std::to_string(preferences.GetInt(PreferenceKeys::VERSION)));
}

std::string UIManager::VersionNumber() const {
    const Text* label = versionText.Get();
    if (!label) return {};
    const size_t lineFeed = label->text.find('\n');
    if (lineFeed == std::string::npos) return {};
    const size_t next = label->text.find('\n', lineFeed + 1);
    return label->text.substr(lineFeed + 1, next == std::string::npos ? std::string::npos : next - lineFeed - 1);
}

// ---------------------------------------------------------------------------------------------
// Hero and barracks cards, the legendary summon effect

namespace {

// Creates a card of a layout under parent; its component of type T, or null (logged).
template <typename T>
T* CreateCard(std::string_view path, GameObject* parent) {
    TemplateLibrary* templates = TemplateLibrary::Installed();
    TemplateRef tpl = templates ? templates->Load(path) : nullptr;
    if (!tpl || !parent) {
        LLogger::E(fmt::format("Cannot create a card of {}", path));
        return nullptr;
    }
    GameObject* card = tpl->Instantiate(parent);
    if (T* component = card->GetComponent<T>()) return component;
    Destroy(card);
    LLogger::E(fmt::format("{} is not a card of the expected kind", path));
    return nullptr;
}

template <typename Card>
Card* FindCard(const std::vector<Handle<Card>>& cards, int32_t id, HeroRarity rarity, std::string_view missing) {
    if (cards.empty()) return nullptr;
    for (const Handle<Card>& handle : cards) {
        Card* card = handle.Get();
        if (card && card->Shows(id, rarity)) return card;
    }
    LLogger::D(missing);
    return nullptr;
}

}  // namespace

UnlockedCard_Hero* UIManager::AddVARNHeroesCard(const VARNHero& hero, int32_t level) {
    InGameUI_Bottom* menu = gameMenu.Get();
    HeroPage* page = menu ? menu->heroPage.Get() : nullptr;
    UnlockedCard_Hero* card =
        CreateCard<UnlockedCard_Hero>(HERO_CARD_PATH, page ? page->heroListParent.Get() : nullptr);
    if (!card) return nullptr;
    card->gameObject()->name = hero.heroName;  // scripts reach a card by its hero's name
    // The page may be hidden, and a hidden object hosts no task: the manager runs the set-up.
    StartTask(card->Init(hero, level));
    varnHeroCardList.push_back(card);
    if (page) page->ShowOwnedCount(static_cast<int>(varnHeroCardList.size()));
    return card;
}

BarrackCard_Hero* UIManager::AddBarrackCard(const VARNHero& hero) {
    InGameUI_Bottom* menu = gameMenu.Get();
    HeroPage* page = menu ? menu->heroPage.Get() : nullptr;
    BarrackCard_Hero* card =
        CreateCard<BarrackCard_Hero>(BARRACK_CARD_PATH, page ? page->barrackListParent.Get() : nullptr);
    if (!card) return nullptr;
    ResourceManager* registry = ResourceManager::Instance();
    const HeroActor* owned = registry ? registry->GetVARNHero(hero.id, hero.rarity) : nullptr;
    card->gameObject()->name = hero.heroName;
    StartTask(owned ? card->Init(hero, true, owned->starRating, owned->shards) : card->Init(hero, false, 0, 0));
    barrackCardList.push_back(card);
    return card;
}

// The rosters of the save, once their card lists exist: heroes first, since the barrack entries
// update the heroes they create.
Task UIManager::RestoreStoredRosters() {
    GameManager* game = GameManager::Instance();
    RestManager* rest = RestManager::Instance();
    if (!game || !game->playerData || !rest) co_return;
    const PlayerProfile& profile = *game->playerData;
    if (!profile.heroCode.empty()) co_await rest->DecodeHeroCode(profile.heroCode, profile.h_code);
    if (!profile.barrackCode.empty()) co_await rest->DecodeBarrackCode(profile.barrackCode, profile.b_code);
    if (!profile.artifactCode.empty()) co_await rest->DecodeArtifactCode(profile.artifactCode, profile.a_code);
}

Task UIManager::CreateBarrackCards() {
    ResourceManager* registry = ResourceManager::Instance();
    const int count = registry ? registry->GetVARNHeroCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (const VARNHero* hero = registry->GetRawVARNHero(i)) AddBarrackCard(*hero);
        if (i % 3 == 0) co_await Helpers::WaitForFixedUpdate();
    }
    co_await Helpers::WaitForFixedUpdate();
}

DungeonCard_Dungeon* UIManager::AddDungeonCard(const Dungeon& dungeon) {
    InGameUI_Bottom* menu = gameMenu.Get();
    DungeonPage* page = menu ? menu->dungeonPage.Get() : nullptr;
    DungeonCard_Dungeon* card =
        CreateCard<DungeonCard_Dungeon>(DUNGEON_CARD_PATH, page ? page->contentTransform.Get() : nullptr);
    if (!card) return nullptr;
    card->gameObject()->name = "Dungeon" + std::to_string(dungeon.id);  // scripts reach a card by its id
    StartTask(card->Init(dungeon, DungeonCard_Dungeon::DAILY_ENTRIES));
    dungeonCardList.push_back(card);
    return card;
}

Task UIManager::CreateDungeonCards() {
    DungeonManager* dungeons = DungeonManager::Instance();
    const int count = dungeons ? dungeons->GetDungeonCount() : 0;
    for (int j = 0; j < count; ++j) {
        if (const Dungeon* dungeon = dungeons->GetDungeon(j + 1)) AddDungeonCard(*dungeon);
        if (j % 3 == 0) co_await Helpers::WaitForFixedUpdate();
    }
    co_await Helpers::WaitForFixedUpdate();
}

UnlockedCard_Hero* UIManager::GetVARNHeroCard(int32_t id, HeroRarity rarity) const {
    return FindCard(varnHeroCardList, id, rarity, "Hero card not found!");
}

BarrackCard_Hero* UIManager::GetBarrackHeroCard(int32_t id, HeroRarity rarity) const {
    return FindCard(barrackCardList, id, rarity, "Barrack card not found!");
}

LegendarySummonEffect* UIManager::LegendaryEffect() const {
    InGameUI_Bottom* menu = gameMenu.Get();
    GameObject* effect = menu ? menu->legendarySummon.Get() : nullptr;
    return effect ? effect->GetComponent<LegendarySummonEffect>() : nullptr;
}

void UIManager::ShowLegendaryEffect(int32_t heroId) {
    LegendarySummonEffect* effect = LegendaryEffect();
    if (!effect) return;
    InGameUI_Bottom* menu = gameMenu.Get();
    if (MainModalWindow* modal = menu->mainModalWindow.Get()) modal->gameObject()->SetActive(true);
    effect->gameObject()->SetActive(true);
    effect->StartTask(effect->AsyncShow(heroId));
}

Task UIManager::AsyncShowLegendaryEffect(int32_t heroId) {
    LegendarySummonEffect* effect = LegendaryEffect();
    if (!effect) co_return;
    InGameUI_Bottom* menu = gameMenu.Get();
    if (MainModalWindow* modal = menu->mainModalWindow.Get()) modal->gameObject()->SetActive(true);
    effect->gameObject()->SetActive(true);
    co_await effect->StartTask(effect->AsyncShow(heroId));
}

void UIManager::DisableLegendaryEffect() {
    InGameUI_Bottom* menu = gameMenu.Get();
    if (!menu) return;
    if (MainModalWindow* modal = menu->mainModalWindow.Get()) modal->gameObject()->SetActive(false);
    if (GameObject* effect = menu->legendarySummon.Get()) effect->SetActive(false);
}

}  // namespace ulvo
