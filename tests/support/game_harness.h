// The whole game scene in-process on the virtual clock, without a window: the stores over the
// source and generated assets, the frame loop with tweens and physics, and a private data
// folder. Shared by the scenario tests and the battle benchmarks.
#pragma once

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/store/app_paths.h"
#include "platform/store/preference_store.h"
#include "platform/store/resource_store.h"
#include "platform/tween/tween_manager.h"
#include "progression/resource_manager.h"
#include "ui/ui_manager.h"

namespace ulvo::testing {

class GameHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // name keeps the private data folder apart from other runs; assets replaces the source content
    // folder, over the build's generated assets as in the game.
    explicit GameHarness(const std::string& name, const std::filesystem::path& assets = ULVO_TEST_ASSETS)
        : dataDir(std::filesystem::temp_directory_path() / ("ulvo-game-" + std::to_string(::getpid()) + "-" + name)),
          store(std::vector<std::filesystem::path>{assets, ULVO_GENERATED_ASSETS}),
          templates(store) {
        std::filesystem::remove_all(dataDir);
        AppPaths::SetDataDirOverride(dataDir);
        preferences = std::make_unique<PreferenceStore>(dataDir / "config" / "preferences.json");
        PreferenceStore::InstallDefault(preferences.get());
        previousSink = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { log.emplace_back(text); });
        ResourceStore::Install(&store);
        TemplateLibrary::Install(&templates);
        Random::InitState(1);
        Application::ResetQuit();
        Input::Reset();
        Scene::SetActive(&scene);
        TweenManager::Install(&tweens);
        loop.AddSystem(&physics);
        loop.AddSystem(&tweens);
        // As in a headless run: each request is answered within the frame that sent it.
        http.waitForTransfers = true;
        HttpClient::Install(&http);
        loop.AddSystem(&http);
    }

    ~GameHarness() {
        CloseScene();
        std::filesystem::remove_all(dataDir);
    }

    // Closes like the program: the scene's objects first, then the scene and its tasks, then the
    // services. The data folder stays; the harness is done with after this.
    void CloseScene() {
        for (size_t i = scene.Root()->childCount(); i > 0; --i) Destroy(scene.Root()->GetChild(i - 1));
        scene.EndOfFrame(0);
        TweenManager::Install(nullptr);
        HttpClient::Install(nullptr);
        Scene::SetActive(nullptr);
        TemplateLibrary::Install(nullptr);
        ResourceStore::Install(nullptr);
        PlatformLog::SetSink(previousSink);
        PreferenceStore::InstallDefault(nullptr);
        AppPaths::SetDataDirOverride({});
    }

    // Instantiates the game scene and plays until start-up has finished; false when it does not.
    // The player has finished the first-launch tutorial unless firstLaunch says otherwise.
    bool StartGame() {
        TemplateRef game = templates.Load("Scenes/Game");
        if (!game) return false;
        GameObject* root = game->Instantiate();
        UIManager* ui = root->GetComponentInChildren<UIManager>(true);
        if (ui) ui->skipTutorial = !firstLaunch;
        for (int i = 0; i < 60 * 30 && !Started(); ++i) Frame();
        if (!Started()) return false;
        // Without a server to log in to, the harness opens the game as a login would.
        if (GameObject* panel = ui->loadingPanel.Get(); panel && !keepLoginScreen) panel->SetActive(false);
        return true;
    }

    bool Started() const {
        UIManager* ui = UIManager::Instance();
        return ui && ui->OnInit();
    }

    void Frame() {
        Input::BeginFrame();
        loop.RunFrame(kFrame);
    }
    void Seconds(double s) {
        for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) Frame();
    }
    // Plays frames until done() holds; false when it does not within maxSeconds.
    bool Until(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0, n = static_cast<int>(maxSeconds / kFrame); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    GameManager& Game() { return *GameManager::Instance(); }
    ResourceManager& Registry() { return *ResourceManager::Instance(); }
    Enemy* Current() { return Game().currentEnemy.Get(); }

    std::string Log() const {
        std::string all;
        for (const std::string& line : log) all += line + "\n";
        return all;
    }

    // Set before StartGame: the game shows the tutorial as on a first launch; the loading panel and
    // the login screen stay in front of the game after start-up.
    bool firstLaunch = false;
    bool keepLoginScreen = false;
    std::filesystem::path dataDir;
    std::unique_ptr<PreferenceStore> preferences;
    ResourceStore store;
    TemplateLibrary templates;
    Scene scene;
    FrameLoop loop{scene};
    TweenManager tweens;
    PhysicsWorld2D physics;
    HttpClient http;
    std::vector<std::string> log;
    PlatformLog::Sink previousSink;
};

}  // namespace ulvo::testing
