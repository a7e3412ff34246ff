#include "ui/ui_manager.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "numbers/game_formulas.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "platform/haptics/vibration.h"
#include "platform/store/resource_store.h"
#include "progression/content_check.h"
#include "progression/resource_manager.h"
#include "ui/audio/audio_manager.h"
#include "battle/ulvo_page.h"
#include "ui/camera_shake.h"
#include "ui/currency_game_menu.h"
#include "ui/gacha_result.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/helpers.h"
#include "ui/in_game_ui_top.h"
#include "util/l_logger.h"
#include "util/pre_loader.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(UIManager)

void UIManager::DescribeFields(FieldList<UIManager>& f) {
    f("masterCanvas", &UIManager::masterCanvas);
    f("gameCanvas", &UIManager::gameCanvas);
    f("camShaker", &UIManager::camShaker);
    f("loadingPanel", &UIManager::loadingPanel);
    f("blackscreen", &UIManager::blackscreen);
    f("apiLoadingDim", &UIManager::apiLoadingDim);
    f("splashSeconds", &UIManager::splashSeconds);
}

void UIManager::Awake() { Store(this); }

void UIManager::Start() { StartTask(Init()); }

void UIManager::OnMaxBuy(const BigInteger& money) {
    if (GameFormulas::onMaxBuy && !MaxBuyHandler.Empty()) MaxBuyHandler.Raise(money);
}

void UIManager::OnMultiplierUpdate() {
    if (!GameFormulas::onMaxBuy && !BuyMultiplierUpdateHandler.Empty()) BuyMultiplierUpdateHandler.Raise();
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

void UIManager::BringToFront(GameObject* object) {
    if (object) object->SetAsLastSibling();
}

void UIManager::BringLoadingToFront() { BringToFront(loadingPanel.Get()); }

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

Task UIManager::Init() {
    GameManager* game = GameManager::Instance();
    LLogger::debugActive = game ? game->onDebugBuild : LLogger::debugActive;
    _onInit = false;
    if (RefuseBrokenContent()) co_return;
    Vibration::Init();
    co_await Helpers::WaitForSeconds(splashSeconds);

    if (GameObject* cover = blackscreen.Get()) Destroy(cover);
    if (ResourceManager* registry = ResourceManager::Instance())
        if (GameObject* splash = registry->splashVideo.Get()) Destroy(splash);
    EnableLoadingDim(false);
    co_await Helpers::WaitForFixedUpdate();

    co_await PreLoader::Load(std::string(UI_PATH) + "IngameUI_17Dec", [this](GameObject* root) { _UiGame = root; },
                             masterCanvas.Get(), true);
    if (GameObject* root = _UiGame.Get()) uiGame = root->GetComponent<InGameUI_Top>();
    BringLoadingToFront();
    co_await Helpers::WaitForFixedUpdate();

    co_await PreLoader::Load(std::string(UI_PATH) + "GameMenu_20DecNEW",
                             [this](GameObject* root) { _UIGameMenu = root; }, masterCanvas.Get(), true);
    if (GameObject* root = _UIGameMenu.Get()) gameMenu = root->GetComponent<InGameUI_Bottom>();
    BringLoadingToFront();
    co_await Helpers::WaitForFixedUpdate();

    co_await PreLoader::Load(std::string(UI_PATH) + "Gacha_Result", [this](GameObject* root) { _GachaResult = root; },
                             masterCanvas.Get(), false);
    if (GameObject* root = _GachaResult.Get()) gachaResult = root->GetComponent<GachaResult>();
    BringLoadingToFront();
    co_await Helpers::WaitForFixedUpdate();

    if (!camShaker) camShaker = CameraShake::OnMainCamera();
    co_await Helpers::WaitForFixedUpdate();

    if (ResourceManager* registry = ResourceManager::Instance()) co_await registry->Init();
    if (game) co_await game->Init();
    co_await Helpers::WaitForFixedUpdate();
    AudioManager* audio = AudioManager::Instance();
    if (audio) co_await audio->Init();
    co_await Helpers::WaitForFixedUpdate();
    if (audio) audio->PlayBGM(BGM::MAIN);
    co_await Helpers::WaitForFixedUpdate();

    InGameUI_Top* hud = uiGame.Get();
    if (hud && game) {
        hud->ChangeBossButton(BossSession::AUTO);
        hud->ChangeEnemyLeftText(game->enemiesKilled, game->enemiesRequired);
        if (Enemy* enemy = game->currentEnemy.Get()) hud->UpdateEnemyHealth(enemy->health, enemy->maxHealth);
        if (game->playerData) hud->ChangeMoneyText(BigInteger::Parse(game->playerData->money));
    }
    co_await Helpers::WaitForFixedUpdate();
    if (InGameUI_Bottom* menu = gameMenu.Get()) co_await menu->Init();
    if (hud) co_await hud->Init();
    co_await Helpers::WaitForFixedUpdate();

    if (InGameUI_Bottom* menu = gameMenu.Get()) {
        if (Currency_GameMenu* currency = menu->currencySide.Get()) {
            currency->Init();
            if (game && game->playerData)
                currency->ChangePrestigePointText(
                    BigInteger::TryParse(game->playerData->prestigePoints).value_or(BigInteger(0)));
        }
        if (UlvoPage* page = menu->ulvoPage.Get()) page->IsPrestigeAvailable();
    }
    co_await Helpers::WaitForFixedUpdate();

    BringLoadingToFront();
    GameFormulas::buyMultiplier = 1;
    GameFormulas::onMaxBuy = false;
    _onInit = true;
}

}  // namespace ulvo
