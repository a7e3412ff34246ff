// Assembles the program and plays it.
#include "app/game_app.h"

#include <chrono>
#include <iostream>

#include <fmt/format.h>

#include "app/app_settings.h"
#include "app/data_folder_lock.h"
#include "app/demo_registry.h"
#include "app/game_scene.h"
#include "battle/battle_debug_commands.h"
#include "battle/game_manager.h"
#include "persistence/serialization_manager.h"
#include "platform/ads/advert_settings.h"
#include "platform/audio/audio_output.h"
#include "platform/core/application.h"
#include "platform/core/debug_commands.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/random.h"
#include "platform/core/scoped_install.h"
#include "platform/core/time.h"
#include "platform/haptics/vibration.h"
#include "platform/headless/headless_backend.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/push/push_messaging.h"
#include "platform/sdl/window_backend.h"
#include "platform/store/app_paths.h"
#include "platform/store/resource_store.h"
#include "platform/tween/tween_manager.h"
#include "progression/artifact_debug_commands.h"
#include "progression/roster_debug_commands.h"
#include "progression/shop_debug_commands.h"
#include "server/embedded_server.h"
#include "ui/player_move.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// The embedded server's database, in the persistent data folder.
constexpr const char* EMBEDDED_DATABASE = "ulvo-server.db";

// The program's exit code when the progress of the run could not be saved on quit.
constexpr int EXIT_SAVE_FAILED = 1;
// The program's exit code when another game holds the data folder.
constexpr int EXIT_FOLDER_IN_USE = 1;

std::unique_ptr<Backend> MakeBackend(const AppSettings& s, HeadlessPlayer* player) {
    if (s.headless) {
        HeadlessOptions o;
        o.seconds = s.seconds;
        o.script = s.script;
        o.debug = s.debug;
        o.player = player;
        return CreateHeadlessBackend(o);
    }
    WindowOptions o;
    o.width = s.windowWidth;
    o.height = s.windowHeight;
    o.vsync = s.vsync;
    o.fullscreen = s.fullscreen;
    return CreateWindowBackend(o);
}

// Every layer's developer commands (docs/debug.md lists them).
void RegisterDebugCommands() {
    BattleDebugCommands::Register();
    RosterDebugCommands::Register();
    ShopDebugCommands::Register();
    ArtifactDebugCommands::Register();
    PushMessaging::RegisterDebugCommand();
    RegisterPlayerMoveDebugCommand();
}

// What the player is told of the embedded server's database; empty when it was sound.
std::string RepairNotice(const server::DatabaseRepair& repair) {
    using Outcome = server::DatabaseRepair::Outcome;
    if (repair.outcome == Outcome::Sound) return {};
    const std::string kept = "it was kept as " + repair.keptAs.filename().string();
    return repair.outcome == Outcome::Restored
               ? "The game server's data was damaged: " + kept + " and the server's last copy was restored."
               : "The game server's data was damaged and had no sound copy: " + kept + " and the server starts afresh.";
}

uint64_t Seed(const AppSettings& s) {
    if (s.seed) return *s.seed;
    // A headless run is repeatable by default; a played one varies.
    if (s.headless) return 1;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int GameApp::Run(const AppSettings& settings, HeadlessPlayer* player) {
    ResourceStore store(settings.assetRoots);
    if (!store.RootExists()) {
        std::cerr << "ulvo: the assets folder " << store.Root().string() << " does not exist; pass --assets DIR\n";
        return 2;
    }
    DemoRegistry::Builder demo = DemoRegistry::Find(settings.demo);
    if (!demo) {
        std::cerr << "ulvo: there is no demo \"" << settings.demo
                  << "\" (demos: " << fmt::format("{}", fmt::join(DemoRegistry::Names(), ", ")) << ")\n";
        return 2;
    }
    // Before anything of the folder is read or written: a second game on it would make its own
    // guest account and write over this one's saves.
    const DataFolderLock folderLock(AppPaths::PersistentDataPath());
    if (folderLock.state() == DataFolderLock::State::InUse) {
        std::cerr << "ulvo: the data folder " << AppPaths::PersistentDataPath().string()
                  << " is in use by another ulvo; close it first, or pass another --data-dir\n";
        return EXIT_FOLDER_IN_USE;
    }
    // What killed writers of earlier runs left is debris only while no other game holds the folder.
    if (folderLock.state() == DataFolderLock::State::Held) SerializationManager::SweepDebris();
    const ScopedInstall<ResourceStore> storeInstalled(ResourceStore::Install, &store);
    TemplateLibrary templates(store);
    const ScopedInstall<TemplateLibrary> templatesInstalled(TemplateLibrary::Install, &templates);
    Random::InitState(Seed(settings));
    AdvertSettings::Install(settings.adverts);
    Application::ResetQuit();
    // Debug lines, the developer panel and debug commands only in a run that asks for them.
    LLogger::debugActive = settings.debug;
    DebugCommands::enabled = settings.debug;
    RegisterDebugCommands();

    std::unique_ptr<Backend> backend = MakeBackend(settings, player);
    std::string error;
    if (!backend->Open(error)) {
        std::cerr << "ulvo: " << error << "\n";
        return 2;
    }
    const ScopedInstall<AudioOutput> audioInstalled(AudioOutput::Install, backend->Audio());
    const ScopedInstall<VibrationDevice> hapticsInstalled(Vibration::Install, backend->Haptics());

    // The game API: the embedded server on loopback unless the settings name another.
    std::unique_ptr<server::EmbeddedServer> embedded;
    GameScene::apiBase = settings.apiBase;
    GameScene::apiBaseSetting = settings.apiBase;
    GameScene::serverDown = false;
    GameScene::serverNotice.clear();
    if (settings.apiBase == AppSettings::EMBEDDED_API) {
        // A developer's run lets its debug commands credit through the server as rewards do.
        embedded =
            server::EmbeddedServer::Start(AppPaths::PersistentDataPath() / EMBEDDED_DATABASE, &error, settings.debug);
        if (embedded) {
            GameScene::apiBase = embedded->BaseUrl();
            GameScene::serverNotice = RepairNotice(embedded->Repair());
        } else {
            // "embedded" is no address: without a server no request is sent at all.
            GameScene::apiBase.clear();
            GameScene::serverDown = true;
            PlatformLog::Write(LogSeverity::Error, "the embedded game server cannot start: " + error);
        }
    }
    HttpClient http;
    // A headless run waits for its requests within the frame that sent them, so that it stays
    // repeatable.
    http.waitForTransfers = settings.headless;
    const ScopedInstall<HttpClient> httpInstalled(HttpClient::Install, &http);
    int exitCode = 0;
    {
        Scene scene;
        const ScopedInstall<Scene> sceneActive(Scene::SetActive, &scene);
        FrameLoop loop(scene);
        TweenManager tweens;
        const ScopedInstall<TweenManager> tweensInstalled(TweenManager::Install, &tweens);
        PhysicsWorld2D physics;
        loop.AddSystem(&physics);
        loop.AddSystem(&tweens);
        loop.AddSystem(&http);
        GameScene::localSaveEnabled = settings.localSaveEnabled;
        GameScene::debug = settings.debug;
        GameScene::rosterPassphrase = settings.rosterPassphrase;
        GameScene::tutorialDone = settings.tutorialDone;
        GameScene::autoGuestLogin = settings.autoGuestLogin;
        // Closing, the game's progress still on its way to the server is waited for, a few seconds.
        Application::SetClosingWork([] {
            GameManager* game = GameManager::Instance();
            return game && game->Closing();
        });
        if (demo(scene)) exitCode = backend->Run(loop);
        else exitCode = 2;
        Application::SetClosingWork({});
        // Progress since the last periodic save is not lost when the player closes the game; when
        // it could not be saved, the exit code says so.
        if (GameManager* game = GameManager::Instance())
            if (!game->SaveBeforeQuit() && exitCode == 0) exitCode = EXIT_SAVE_FAILED;
        // The scene's objects leave before the systems they use.
        for (size_t i = scene.Root()->childCount(); i > 0; --i) Destroy(scene.Root()->GetChild(i - 1));
        scene.EndOfFrame(Time::time());
    }
    return exitCode;
}

}  // namespace ulvo
