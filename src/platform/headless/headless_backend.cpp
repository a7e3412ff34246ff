// The headless backend: virtual clock, software renderer, scenario script.
#include "platform/headless/headless_backend.h"

#include <algorithm>

#include <SDL.h>

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ads/advert_worker.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/platform_log.h"
#include "platform/core/state_dump.h"
#include "platform/headless/offscreen_target.h"
#include "platform/headless/scenario_script.h"
#include "platform/headless/script_player.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/frame_renderer.h"
#include "platform/ui/text.h"

namespace ulvo {
namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options) : options_(options) {}
    ~HeadlessBackend() override {
        target_.reset();
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(std::string& error) override {
        // No window: whatever starts SDL video later draws offscreen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        sdlStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (options_.player) {
            ScenarioScript script = ScenarioScript::Parse(options_.player->Script(), options_.debug);
            if (!script.ok()) {
                error = "the player's script " + script.error;
                return false;
            }
            script_.Load(std::move(script));
        } else if (!options_.script.empty()) {
            ScenarioScript script = ScenarioScript::Load(options_.script, options_.debug);
            if (!script.ok()) {
                error = "script " + script.error;
                return false;
            }
            script_.Load(std::move(script));
        }
        target_ = OffscreenTarget::Create(options_.width, options_.height, error);
        return target_ != nullptr;
    }

    // A headless run is silent and never vibrates, whatever devices the machine has.
    AudioOutput* Audio() override { return &silence_; }
    VibrationDevice* Haptics() override { return nullptr; }

    int Run(FrameLoop& loop) override {
        Renderer& renderer = target_->renderer();
        Renderer::Install(&renderer);
        Screen::SetSize(options_.width, options_.height);
        FrameRenderer drawing(&renderer);
        loop.AddSystem(&drawing);
        Input::Reset();
        EventSystem::current().Reset();
        StateDump::AddSection(
            "texts", [] { return Scene::Active() ? Text::VisibleTexts(*Scene::Active()) : nlohmann::json::object(); });

        const double dt = options_.frameSeconds > 0 ? options_.frameSeconds : 1.0 / 60.0;
        const bool scripted = !options_.script.empty() || options_.player;
        const double seconds = options_.seconds > 0 ? options_.seconds : (scripted ? 0 : kDefaultHeadlessSeconds);
        const long long maxFrames = seconds > 0 ? static_cast<long long>(std::ceil(seconds / dt - 1e-9)) : -1;
        int exitCode = 0;
        bool stop = false;
        long long frame = 0;
        for (; !stop && (maxFrames < 0 || frame < maxFrames); ++frame) {
            const double now = static_cast<double>(frame) * dt;
            Input::BeginFrame();
            const bool released = script_.ReleaseHeld();
            std::vector<const ScriptLine*> after;
            if (!script_.TakeInputLines(now, frame, released, after, exitCode)) break;
            if (options_.player) options_.player->BeforeFrame(now);
            EventSystem::current().Process();
            // Only a frame that is saved needs its pixels.
            const bool saved = std::any_of(after.begin(), after.end(), [](const ScriptLine* line) {
                return line->action == ScriptAction::Screenshot;
            });
            drawing.SetDrawing(saved);
            // A release needs fresh targets only for the click of a press that landed on the UI.
            const bool clickPending = script_.PointerHeld() && EventSystem::current().IsPointerOverGameObject();
            drawing.SetLayingOut(!options_.player || saved || clickPending || script_.PointerLineDue(now + dt));
            // The advert provider reports from its own thread; on a virtual clock its events must
            // land at a frame boundary, or a run with a seed would not repeat.
            AdvertWorker::Shared().WaitIdle();
            loop.RunFrame(dt);
            for (const ScriptLine* line : after)
                if (line->action == ScriptAction::Quit || !WriteOutput(*line, renderer, exitCode)) stop = true;
            if (Application::QuitRequested()) {
                if (exitCode == 0) exitCode = Application::ExitCode();
                stop = true;
            }
            if (scripted && maxFrames < 0 && script_.Finished()) stop = true;
        }
        // The game's closing work plays on in frames of the same clock, with no input; the
        // script's screenshots and dumps due meanwhile are still taken.
        for (; Application::ClosingWorkPending(); ++frame) {
            Input::BeginFrame();
            std::vector<const ScriptLine*> after;
            script_.TakeOutputLines(static_cast<double>(frame) * dt, after);
            drawing.SetDrawing(std::any_of(after.begin(), after.end(), [](const ScriptLine* line) {
                return line->action == ScriptAction::Screenshot;
            }));
            AdvertWorker::Shared().WaitIdle();
            loop.RunFrame(dt);
            for (const ScriptLine* line : after) WriteOutput(*line, renderer, exitCode);
        }
        StateDump::RemoveSection("texts");
        loop.RemoveSystem(&drawing);
        Renderer::Install(nullptr);
        return exitCode;
    }

private:
    // Writes a screenshot or dump line's file (exit code 1 when that fails); false, with exit
    // code 2, to stop the run on a mistake in the script.
    static bool WriteOutput(const ScriptLine& line, Renderer& renderer, int& exitCode) {
        const std::filesystem::path file(line.argument);
        std::error_code ec;
        // Only the file is made: a folder that is not there is a mistake in the script.
        if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
            PlatformLog::Write(LogSeverity::Error,
                               fmt::format("script line {}: there is no folder {} for {}", line.lineNumber,
                                           file.parent_path().string(), file.filename().string()));
            exitCode = 2;
            return false;
        }
        if (line.action == ScriptAction::Screenshot) {
            if (!renderer.SaveFrame(file)) exitCode = 1;
            return true;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << StateDump::Build().dump(2) << '\n';
        out.close();
        if (!out) {
            PlatformLog::Write(LogSeverity::Error, fmt::format("script line {}: could not write the dump {}",
                                                               line.lineNumber, file.string()));
            exitCode = 1;
        }
        return true;
    }

    HeadlessOptions options_;
    NullAudioOutput silence_;
    ScriptPlayer script_;
    std::unique_ptr<OffscreenTarget> target_;
    bool sdlStarted_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(const HeadlessOptions& options) {
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace ulvo
