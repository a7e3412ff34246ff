/*
 * Runs start-up as one chain of awaited stages that share a single sequence object and write their
 * results into the UI manager. Each stage marks its steps before doing their work, so a failure
 * can be reported under the right name. The first two stages can stop the chain through stopped_;
 * the later ones use the loaded layouts without testing them, because they run only after every
 * layout was found. The short fixed-step waits between pieces of work let the program go on
 * running while start-up proceeds.
 */
#include "ui/start_up_sequence.h"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "battle/ulvo_page.h"
#include "content/content_check.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "persistence/rest_manager.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/haptics/vibration.h"
#include "platform/store/resource_store.h"
#include "platform/ui/text.h"
#include "progression/dungeon_manager.h"
#include "progression/quest_manager.h"
#include "progression/resource_manager.h"
#include "progression/shop_manager.h"
#include "progression/stage_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/balance_display.h"
#include "ui/camera_shake.h"
#include "ui/currency_game_menu.h"
#include "ui/gacha_result.h"
#include "ui/helpers.h"
#include "ui/how_to_play.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/in_game_ui_top.h"
#include "ui/loading_screen.h"
#include "ui/save_notice.h"
#include "ui/stage_indicator.h"
#include "ui/stage_transition_overlay.h"
#include "ui/ui_manager.h"
#include "ui/ui_prestige.h"
#include "util/l_logger.h"
#include "util/pre_loader.h"

namespace ulvo {

namespace {

void BringToFront(GameObject* object) {
    if (object) object->SetAsLastSibling();
}

}  // namespace

Task StartUpSequence::Run(UIManager& ui) {
    // The sequence lives in this task's frame, so stopped_ survives each wait; it holds ui by
    // reference, so ui must outlive the task.
    StartUpSequence sequence(ui);
    co_await sequence.ShowSplash();
    // Refused content skips the screen, and the test below then ends the task for that case as
    // well as for a failed layout.
    if (!sequence.stopped_) co_await sequence.BuildScreen();
    if (sequence.stopped_) co_return;
    co_await sequence.StartManagers();
    co_await sequence.FillBattleScreen();
    co_await sequence.CreateCards();
    co_await sequence.RestoreStoredRosters();
    co_await sequence.HandOver();
}

Task StartUpSequence::ShowSplash() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the logger keeps the setting it already has.
    LLogger::debugActive = game ? game->onDebugBuild : LLogger::debugActive;
    // Stays false until the hand-over sets it, so start-up does not count as finished in between.
    ui_._onInit = false;
    BeginStep(StartUpStep::Splash);
    // Checked before the first wait, so broken content is refused before any layout is loaded.
    if (RefuseBrokenContent()) {
        stopped_ = true;
        co_return;
    }
    Vibration::Init();
    co_await Helpers::WaitForSeconds(ui_.splashSeconds);

    if (GameObject* cover = ui_.blackscreen.Get()) Destroy(cover);
    if (ResourceManager* registry = ResourceManager::Instance())
        if (GameObject* splash = registry->splashVideo.Get()) Destroy(splash);
    ui_.EnableLoadingDim(false);
    co_await Helpers::WaitForFixedUpdate();
}

Task StartUpSequence::BuildScreen() {
    BeginStep(StartUpStep::LoadingScreen);
    LoadingScreen* screen = ui_.loading.Get();
    // With no loading screen there is nowhere to show the failure, so FailStep only logs it and
    // sets the flags.
    if (!screen) co_return FailStep("the scene has no loading screen");
    co_await screen->Init();

    BeginStep(StartUpStep::BattleHud);
    co_await LoadLayout("IngameUI_17Dec", ui_._UiGame, ui_.uiGame, true, "IngameUI_17Dec has no InGameUI_Top");
    // A failed LoadLayout cannot end this task by itself; it only sets stopped_, so each call
    // needs this test before its results are used or the next step begins.
    if (stopped_) co_return;
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::GameMenu);
    co_await LoadLayout("GameMenu_20DecNEW", ui_._UIGameMenu, ui_.gameMenu, true,
                        "GameMenu_20DecNEW has no InGameUI_Bottom");
    if (stopped_) co_return;
    ui_.uiPrestige = ui_._UIGameMenu->GetComponentInChildren<UIPrestige>(true);
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::StageTransition);
    co_await LoadLayout("Particles/StageTransition_16Dec", ui_._StageTransition, ui_.stageTransition, false,
                        "StageTransition_16Dec has no StageTransitionOverlay");
    if (stopped_) co_return;
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::GachaResult);
    co_await LoadLayout("Gacha_Result", ui_._GachaResult, ui_.gachaResult, false, "Gacha_Result has no GachaResult");
    if (stopped_) co_return;
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Tutorial);
    co_await LoadLayout("HTP", ui_._htp, ui_.htp, false, "HTP has no HowToPlay");
    if (stopped_) co_return;
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::Camera);
    // A shaker that is already set is kept; the main camera's is looked up only when there is
    // none.
    if (!ui_.camShaker) ui_.camShaker = CameraShake::OnMainCamera();
    co_await Helpers::WaitForFixedUpdate();
}

template <typename T>
Task StartUpSequence::LoadLayout(std::string_view name, Handle<GameObject>& root, Handle<T>& component, bool active,
                                 std::string_view missing) {
    // The name and the missing text are views held across this wait, so callers must pass text
    // that outlives the load, as string literals do. The callback stores the loaded root through
    // the reference, which therefore has to name something lasting, here a member of the UI
    // manager.
    co_await PreLoader::Load(
        std::string(UIManager::UI_PATH) + std::string(name), [&root](GameObject* loaded) { root = loaded; },
        ui_.masterCanvas.Get(), active);
    // Repeated after every load, since the new layout has just been put under the same canvas and
    // the loading panel has to stay in front of it.
    BringLoadingToFront();
    component = PreLoader::Get<T>(root.Get());
    // The root stays loaded and stored even when the component is missing; only the stop flags
    // tell the caller.
    if (!component) FailStep(missing);
}

// A manager that does not exist is skipped without failing start-up, though its step is still
// shown. The order matters: the game's start-up loads the save, so whatever needs the player's
// data has to come after it.
Task StartUpSequence::StartManagers() {
    BeginStep(StartUpStep::Content);
    if (ResourceManager* registry = ResourceManager::Instance()) co_await registry->Init();
    BeginStep(StartUpStep::Game);
    if (GameManager* game = GameManager::Instance()) co_await game->Init();
    BeginStep(StartUpStep::Stages);
    if (StageManager* stages = StageManager::Instance()) co_await stages->Init();
    co_await Helpers::WaitForFixedUpdate();
    BeginStep(StartUpStep::Dungeons);
    if (DungeonManager* dungeons = DungeonManager::Instance()) co_await dungeons->Init();
    BeginStep(StartUpStep::Shop);
    if (ShopManager* shop = ShopManager::Instance()) co_await shop->Init();
    BeginStep(StartUpStep::Audio);
    if (AudioManager* audio = AudioManager::Instance()) co_await audio->Init();
    co_await Helpers::WaitForFixedUpdate();
    BeginStep(StartUpStep::Quests);
    if (QuestManager* quests = QuestManager::Instance()) co_await quests->Init();
}

Task StartUpSequence::FillBattleScreen() {
    BeginStep(StartUpStep::BattleScreen);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(BGM::MAIN);
    co_await Helpers::WaitForFixedUpdate();
    // Used unchecked from here on, as are the booklet and its root: BuildScreen stops start-up
    // when any of them lacks its component.
    InGameUI_Top* hud = ui_.uiGame.Get();
    InGameUI_Bottom* menu = ui_.gameMenu.Get();
    // Held as a handle and tested again after the waits below. The ledger is read only when
    // playerData is there too, so without a save those texts are left alone.
    const Handle<GameManager> game = GameManager::Instance();
    if (game) {
        hud->ChangeBossButton(BossSession::AUTO);
        hud->ChangeEnemyLeftText(game->enemiesKilled, game->enemiesRequired);
        if (Enemy* enemy = game->currentEnemy.Get()) hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
        if (game->playerData) hud->ChangeMoneyText(Ledger::Gold());
    }
    co_await Helpers::WaitForFixedUpdate();
    // Without a game manager the strip is labelled for stage 1.
    if (StageIndicator* indicator = hud->stageIndicator.Get()) co_await indicator->Init(game ? game->level : 1);
    co_await menu->Init();
    co_await hud->Init();
    co_await ui_.htp->Init();
    co_await Helpers::WaitForFixedUpdate();
    if (Currency_GameMenu* currency = menu->currencySide.Get()) {
        currency->Init();
        if (game && game->playerData) currency->ChangePrestigePointText(Ledger::PrestigePoints());
    }
    // The HUD's counter shows the saved diamonds, not the layout's placeholder.
    if (game && game->playerData) BalanceDisplay::ShowDiamonds(BigInteger(Ledger::Diamonds()));
    if (UlvoPage* page = menu->ulvoPage.Get()) page->IsPrestigeAvailable();
    co_await Helpers::WaitForFixedUpdate();
}

Task StartUpSequence::CreateCards() {
    BeginStep(StartUpStep::Cards);
    const Handle<ResourceManager> registry = ResourceManager::Instance();
    // Paced waits between cards, so the callback holds its own handle and tests it for each card
    // instead of relying on the test made for the count.
    co_await Paced(
        registry ? registry->GetVARNHeroCount() : 0,
        [this, registry](int i) {
            if (const VARNHero* hero = registry ? registry->GetRawVARNHero(i) : nullptr) ui_.AddBarrackCard(*hero);
        },
        true);
    const Handle<DungeonManager> dungeons = DungeonManager::Instance();
    co_await Paced(
        dungeons ? dungeons->GetDungeonCount() : 0,
        [this, dungeons](int j) {
            // Dungeons are numbered from 1 while the loop counts from 0, so three dungeons are
            // fetched as 1, 2 and 3.
            if (const Dungeon* dungeon = dungeons ? dungeons->GetDungeon(j + 1) : nullptr) ui_.AddDungeonCard(*dungeon);
        },
        true);
    const Handle<ShopManager> shop = ShopManager::Instance();
    co_await Paced(
        shop ? shop->GetItemShopCount() : 0,
        [this, shop](int k) {
            if (shop) ui_.AddItemShopCard(*shop->GetShopItem(k));
        },
        false);
}

// Each wait comes after its card is added. A count of 7 waits after cards 0, 3 and 6, and once
// more at the end with tickAfter, four in all; a count of 0 with tickAfter still waits once.
Task StartUpSequence::Paced(int count, std::function<void(int)> add, bool tickAfter) {
    for (int i = 0; i < count; ++i) {
        add(i);
        if (i % 3 == 0) co_await Helpers::WaitForFixedUpdate();
    }
    if (tickAfter) co_await Helpers::WaitForFixedUpdate();
}

// Heroes first, since the barrack entries update the heroes they create.
Task StartUpSequence::RestoreStoredRosters() {
    BeginStep(StartUpStep::Rosters);
    const GameManager* game = GameManager::Instance();
    RestManager* rest = RestManager::Instance();
    // Without a loaded save or a rest manager there is nothing to restore, and start-up goes on to
    // the hand-over.
    if (!game || !game->playerData || !rest) co_return;
    // This reference is used across the three waits below, so playerData must stay in place until
    // they are done.
    const PlayerProfile& profile = *game->playerData;
    // An empty code means that no roster of this kind was stored, so it is skipped rather than
    // decoded; the same holds for the two below.
    if (!profile.heroCode.empty()) co_await rest->DecodeHeroCode(profile.heroCode, profile.h_code);
    if (!profile.barrackCode.empty()) co_await rest->DecodeBarrackCode(profile.barrackCode, profile.b_code);
    if (!profile.artifactCode.empty()) co_await rest->DecodeArtifactCode(profile.artifactCode, profile.a_code);
    // Asked once after all three decodes, so one notice can cover every roster; an empty notice
    // shows nothing.
    if (const std::string notice = rest->StoredRosterDamage().Notice(); !notice.empty()) SaveNotice::Show(notice);
}

Task StartUpSequence::HandOver() {
    if (!ui_.skipTutorial && HowToPlay::IsDue()) ui_._htp->SetActive(true);
    co_await Helpers::WaitForFixedUpdate();

    BeginStep(StartUpStep::HandOver);
    ui_.loading->ActivateLoginScreen(true);
    // Moved after the login screen is switched on; the loading dim goes last and so ends up in
    // front of the transition if they share a parent.
    BringToFront(ui_._StageTransition.Get());
    BringToFront(ui_.apiLoadingDim.Get());
    GameFormulas::buyMultiplier = 1;
    GameFormulas::onMaxBuy = false;
    // Set before the automatic login starts, so the login already finds start-up finished.
    ui_._onInit = true;
    ui_.loading->RunAutoLogin();
}

// The step is recorded even without a loading screen, because FailStep and the state dump read it
// from the UI manager.
void StartUpSequence::BeginStep(StartUpStep step) {
    ui_.startUpStep = step;
    if (LoadingScreen* screen = ui_.loading.Get()) screen->ShowStep(step);
}

// Only reports and sets flags, so the caller must return by itself. The step named is the last one
// begun: a booklet layout without its component logs "start-up failed at step tutorial: HTP has no
// HowToPlay".
void StartUpSequence::FailStep(std::string_view reason) {
    stopped_ = true;
    ui_.startUpFailed = true;
    PlatformLog::Write(LogSeverity::Error,
                       fmt::format("start-up failed at step {}: {}", ToString(ui_.startUpStep), reason));
    if (LoadingScreen* screen = ui_.loading.Get()) screen->ShowFailure(ui_.startUpStep);
}

bool StartUpSequence::RefuseBrokenContent() {
    const ResourceStore* store = ResourceStore::Installed();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    // Without an installed store or template library the check is skipped and start-up goes on.
    if (!store || !templates) return false;
    const std::vector<std::string> errors = ContentCheck::Run(*store, *templates).problems;
    if (errors.empty()) return false;
    for (const std::string& e : errors) PlatformLog::Write(LogSeverity::Error, "content error: " + e);
    PlatformLog::Write(LogSeverity::Error,
                       fmt::format("the content has {} problem(s); the game cannot start", errors.size()));
    Application::Quit(2);
    // Control comes back here after the quit request, so the caller needs this answer to stop the
    // sequence.
    return true;
}

void StartUpSequence::BringLoadingToFront() {
    BringToFront(ui_.loadingPanel.Get());
    // Moved after the panel, so that the label ends up above it when both have the same parent.
    if (Text* label = ui_.versionText.Get()) BringToFront(label->gameObject());
}

}  // namespace ulvo
