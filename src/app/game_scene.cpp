/*
 * Instantiates the game's template and hands the start-up settings, held as statics of the class,
 * to the components that use them. The statics have to be filled before Build runs, because it
 * copies them once into the new objects.
 */
#include "app/game_scene.h"

#include "battle/game_manager.h"
#include "persistence/rest_manager.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "ui/debug_console.h"
#include "ui/loading_screen.h"
#include "ui/save_notice.h"
#include "ui/ui_manager.h"

namespace ulvo {

bool GameScene::Build(Scene& scene) {
    TemplateLibrary* templates = TemplateLibrary::Installed();
    TemplateRef game = templates ? templates->Load("Scenes/Game") : nullptr;
    if (!game) {
        PlatformLog::Write(LogSeverity::Error, "the game scene Scenes/Game is missing or broken");
        return false;
    }
    GameObject* root = game->Instantiate(scene.Root());
    // Each component looked up here is optional: without it the build still succeeds and its
    // settings are simply not handed over.
    if (GameManager* manager = root->GetComponentInChildren<GameManager>(true)) {
        manager->localSaveEnabled = localSaveEnabled;
        manager->onDebugBuild = debug;
    }
    if (debug) DebugConsole::Create(scene.Root());
    if (UIManager* ui = root->GetComponentInChildren<UIManager>(true)) {
        ui->skipTutorial = tutorialDone;
        if (LoadingScreen* screen = ui->loading.Get()) {
            screen->autoGuestLogin = autoGuestLogin;
            screen->apiBaseSetting = apiBaseSetting;
            screen->serverDown = serverDown;
        }
    }
    if (!serverNotice.empty()) SaveNotice::Show(serverNotice);
    if (RestManager* rest = root->GetComponentInChildren<RestManager>(true)) {
        rest->rosterPassphrase = rosterPassphrase;
        // With the embedded server the two differ: apiBase is its actual address, or empty when it
        // could not start, while apiBaseSetting stays "embedded".
        rest->apiBase = apiBase;
        rest->apiBaseSetting = apiBaseSetting;
    }
    return true;
}

}  // namespace ulvo
