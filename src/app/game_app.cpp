// Assembles the program and plays it.
#include "app/game_app.h"

#include <chrono>
#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "app/app_settings.h"
#include "app/data_folder_lock.h"
#include "app/demo_registry.h"
#include "app/embedded_api.h"
#include "app/game_scene.h"
#include "battle/battle_debug_commands.h"
#include "battle/game_manager.h"
#include "persistence/serialization_manager.h"
#include "platform/ads/advert_settings.h"
#include "platform/audio/audio_output.h"
#include "platform/core/application.h"
#include "platform/core/backend.h"
#include "platform/core/debug_commands.h"
#include "platform/core/frame_loop.h"
#include "platform/core/frame_stats.h"
#include "platform/core/object_template.h"
#include "platform/core/off_frame_worker.h"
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
        o.redraw = s.redraw;
        return CreateHeadlessBackend(o);
    }
    WindowOptions o;
    o.width = s.windowWidth;
    o.height = s.windowHeight;
    o.vsync = s.vsync;
    o.fullscreen = s.fullscreen;
    o.redraw = s.redraw;
    return CreateWindowBackend(o);
}

// Every layer's developer commands (docs/debug.md lists them).
void RegisterDebugCommands() {
    BattleDebugCommands::Register();
    RosterDebugCommands::Register();
    ShopDebugCommands::Register();
    ArtifactDebugCommands::Register();
    PushMessaging::RegisterDebugCommand();
    FrameStats::RegisterDebugCommand();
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

// Everything one run holds, built in member order by Open and taken down in the reverse order.
// It lives on the heap, so that a backend whose platform drives the frames (the browser) can keep
// playing it after Run has returned.
class Session {
public:
    Session(const AppSettings& settings, HeadlessPlayer* player)
        : settings_(settings), player_(player), store_(settings.assetRoots), templates_(store_) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Builds the platform and the scene; an exit code when the run cannot start.
    std::optional<int> Open() {
        if (!store_.RootExists()) {
            std::cerr << "ulvo: the assets folder " << store_.Root().string() << " does not exist; pass --assets DIR\n";
            return 2;
        }
        DemoRegistry::Builder demo = DemoRegistry::Find(settings_.demo);
        if (!demo) {
            std::cerr << "ulvo: there is no demo \"" << settings_.demo
                      << "\" (demos: " << fmt::format("{}", fmt::join(DemoRegistry::Names(), ", ")) << ")\n";
            return 2;
        }
        // Before anything of the folder is read or written: a second game on it would make its own
        // guest account and write over this one's saves.
        const DataFolderLock::State folder = folderLock_.emplace(AppPaths::PersistentDataPath()).state();
        if (folder == DataFolderLock::State::InUse) {
            std::cerr << "ulvo: the data folder " << AppPaths::PersistentDataPath().string()
                      << " is in use by another ulvo; close it first, or pass another --data-dir\n";
            return EXIT_FOLDER_IN_USE;
        }
        // What killed writers of earlier runs left is debris only while no other game holds the folder.
        if (folder == DataFolderLock::State::Held) SerializationManager::SweepDebris();
        storeInstalled_.emplace(ResourceStore::Install, &store_);
        templatesInstalled_.emplace(TemplateLibrary::Install, &templates_);
        Random::InitState(Seed(settings_));
        AdvertSettings::Install(settings_.adverts);
        Application::ResetQuit();
        // Debug lines, the developer panel and debug commands only in a run that asks for them.
        LLogger::debugActive = settings_.debug;
        DebugCommands::enabled = settings_.debug;
        RegisterDebugCommands();

        backend_ = MakeBackend(settings_, player_);
        std::string error;
        if (!backend_->Open(error)) {
            std::cerr << "ulvo: " << error << "\n";
            return 2;
        }
        audioInstalled_.emplace(AudioOutput::Install, backend_->Audio());
        hapticsInstalled_.emplace(Vibration::Install, backend_->Haptics());

        // The game API: the embedded server unless the settings name another.
        GameScene::apiBase = settings_.apiBase;
        GameScene::apiBaseSetting = settings_.apiBase;
        GameScene::serverDown = false;
        GameScene::serverNotice.clear();
        if (settings_.apiBase == AppSettings::EMBEDDED_API) {
            // A developer's run lets its debug commands credit through the server as rewards do.
            embedded_ =
                EmbeddedApi::Start(http_, AppPaths::PersistentDataPath() / EMBEDDED_DATABASE, &error, settings_.debug);
            if (embedded_) {
                GameScene::apiBase = embedded_->BaseUrl();
                GameScene::serverNotice = RepairNotice(embedded_->Repair());
            } else {
                // "embedded" is no address: without a server no request is sent at all.
                GameScene::apiBase.clear();
                GameScene::serverDown = true;
                PlatformLog::Write(LogSeverity::Error, "the embedded game server cannot start: " + error);
            }
        }
        // A headless run waits for its requests within the frame that sent them, so that it
        // stays repeatable.
        http_.waitForTransfers = settings_.headless;
        httpInstalled_.emplace(HttpClient::Install, &http_);

        sceneActive_.emplace(Scene::SetActive, &scene_);
        tweensInstalled_.emplace(TweenManager::Install, &tweens_);
        loop_.AddSystem(&physics_);
        loop_.AddSystem(&tweens_);
        loop_.AddSystem(&http_);
        // Huge computations (the hit points of far stages) run off the frame; a headless run
        // hands them back at fixed frames, so that it repeats.
        offFrame_.emplace(settings_.headless);
        offFrameInstalled_.emplace(OffFrameWorker::Install, &*offFrame_);
        loop_.AddSystem(&*offFrame_);
        statsInstalled_.emplace(FrameStats::Install, settings_.frameStats.empty() ? nullptr : &stats_);
        GameScene::localSaveEnabled = settings_.localSaveEnabled;
        GameScene::debug = settings_.debug;
        GameScene::rosterPassphrase = settings_.rosterPassphrase;
        GameScene::tutorialDone = settings_.tutorialDone;
        GameScene::autoGuestLogin = settings_.autoGuestLogin;
        // Closing, the game's progress still on its way to the server is waited for, a few seconds.
        Application::SetClosingWork([] {
            GameManager* game = GameManager::Instance();
            return game && game->Closing();
        });
        // A page that is hidden may be closed without another word: the progress is saved then.
        Application::SetSuspendHandler([] {
            if (GameManager* game = GameManager::Instance()) game->SaveBeforeQuit();
        });
        demo_ = demo;
        return std::nullopt;
    }

    // Builds the game scene (or the demo); false when it cannot be built.
    bool BuildScene() { return demo_(scene_); }

    // Plays; the backend's exit code, or Backend::kPlaysOn when the platform plays on by itself.
    int Play() { return backend_->Run(loop_); }

    ~Session() {
        Application::SetClosingWork({});
        Application::SetSuspendHandler({});
    }

    // Saves and takes the scene down after the last frame; the run's exit code.
    int Close(int exitCode) {
        Application::SetClosingWork({});
        if (!settings_.frameStats.empty() && !stats_.Write(settings_.frameStats) && exitCode == 0) exitCode = 1;
        // Progress since the last periodic save is not lost when the player closes the game;
        // when it could not be saved, the exit code says so.
        if (GameManager* game = GameManager::Instance())
            if (!game->SaveBeforeQuit() && exitCode == 0) exitCode = EXIT_SAVE_FAILED;
        // The scene's objects leave before the systems they use.
        for (size_t i = scene_.Root()->childCount(); i > 0; --i) Destroy(scene_.Root()->GetChild(i - 1));
        scene_.EndOfFrame(Time::time());
        return exitCode;
    }

private:
    AppSettings settings_;
    HeadlessPlayer* player_;
    std::optional<DataFolderLock> folderLock_;  // held until everything else of the run is gone
    DemoRegistry::Builder demo_;
    ResourceStore store_;
    TemplateLibrary templates_;
    std::optional<ScopedInstall<ResourceStore>> storeInstalled_;
    std::optional<ScopedInstall<TemplateLibrary>> templatesInstalled_;
    std::unique_ptr<Backend> backend_;
    std::optional<ScopedInstall<AudioOutput>> audioInstalled_;
    std::optional<ScopedInstall<VibrationDevice>> hapticsInstalled_;
    // The client goes before the embedded server: its idle connections close first, so the
    // server stops at once instead of waiting for them to time out.
    std::unique_ptr<EmbeddedApi> embedded_;
    HttpClient http_;
    std::optional<ScopedInstall<HttpClient>> httpInstalled_;
    Scene scene_;
    std::optional<ScopedInstall<Scene>> sceneActive_;
    FrameLoop loop_{scene_};
    TweenManager tweens_;
    std::optional<ScopedInstall<TweenManager>> tweensInstalled_;
    PhysicsWorld2D physics_;
    std::optional<OffFrameWorker> offFrame_;
    std::optional<ScopedInstall<OffFrameWorker>> offFrameInstalled_;
    FrameStats stats_;
    std::optional<ScopedInstall<FrameStats>> statsInstalled_;
};

// The session the browser plays after Run has returned; it lives as long as the page.
std::unique_ptr<Session> g_playsOn;

}  // namespace

int GameApp::Run(const AppSettings& settings, HeadlessPlayer* player) {
    auto session = std::make_unique<Session>(settings, player);
    if (std::optional<int> failed = session->Open()) return *failed;
    if (!session->BuildScene()) return session->Close(2);
    const int exitCode = session->Play();
    if (exitCode == Backend::kPlaysOn) {
        g_playsOn = std::move(session);
        return 0;
    }
    return session->Close(exitCode);
}

}  // namespace ulvo
