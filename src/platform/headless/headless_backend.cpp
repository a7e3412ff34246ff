// The headless backend: virtual clock, software renderer, scenario script.
#include "platform/headless/headless_backend.h"

#include <algorithm>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ads/advert_worker.h"
#include "platform/audio/null_audio_output.h"
#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/frame_stats.h"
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

// --redraw check: the frames drawn whole a second time, on a target of their own, and compared
// with the incrementally drawn ones.
class DrawingCheck {
public:
    DrawingCheck(FrameLoop& loop, int width, int height) : loop_(loop) {
        std::string error;
        target_ = OffscreenTarget::Create(width, height, error);
        if (!target_) {
            PlatformLog::Write(LogSeverity::Error, "no second target for the drawing check: " + error);
            return;
        }
        drawing_ = std::make_unique<FrameRenderer>(&target_->renderer());
        drawing_->SetIncremental(false);
        loop_.AddSystem(drawing_.get());
    }
    ~DrawingCheck() {
        if (drawing_) loop_.RemoveSystem(drawing_.get());
    }
    DrawingCheck(const DrawingCheck&) = delete;
    DrawingCheck& operator=(const DrawingCheck&) = delete;

    // True when the frame just drawn on target is the whole one's pixel for pixel; otherwise both
    // pictures are kept in the current folder and the place they differ is logged.
    bool Same(OffscreenTarget& target, const FrameRenderer& drawn, long long frame, double now) {
        if (!target_) return false;
        ++frames_;
        if (drawn.lastRedraw().layered) ++layered_;
        const std::vector<uint32_t> mine = target.Pixels(), whole = target_->Pixels();
        if (mine == whole) return true;
        int x0 = target.width(), y0 = target.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(target.width()) + static_cast<size_t>(x);
                if (mine[i] == whole[i]) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        const std::string changed = fmt::format("check-{}-changed.png", frame),
                          full = fmt::format("check-{}-whole.png", frame);
        target.renderer().SaveFrame(changed);
        target_->renderer().SaveFrame(full);
        PlatformLog::Write(
            LogSeverity::Error,
            fmt::format("drawing check: frame {} (at {:.3f} s) drawn incrementally differs from the whole "
                        "frame in x {}..{}, y {}..{}; both kept ({}, {})",
                        frame, now, x0, x1, y0, y1, changed, full));
        return false;
    }
    void Report() const {
        PlatformLog::Write(LogSeverity::Info,
                           fmt::format("drawing check: {} frames ({} over the backdrop layer), each the same drawn "
                                       "incrementally and whole",
                                       frames_, layered_));
    }

private:
    FrameLoop& loop_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<FrameRenderer> drawing_;
    long long frames_ = 0, layered_ = 0;
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options) : options_(options) {}
    ~HeadlessBackend() override {
        // Released by hand because members are destroyed only after this body, when SDL video
        // would already be shut down.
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
        drawing.SetIncremental(options_.redraw != RedrawMode::Whole);
        loop.AddSystem(&drawing);
        std::unique_ptr<DrawingCheck> check;
        if (options_.redraw == RedrawMode::Check)
            check = std::make_unique<DrawingCheck>(loop, options_.width, options_.height);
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
        // Frame statistics time the software renderer too, so every frame is drawn.
        FrameStats* stats = FrameStats::Installed();
        long long frame = 0;
        for (; !stop && (maxFrames < 0 || frame < maxFrames); ++frame) {
            const double now = static_cast<double>(frame) * dt;
            auto frameStart = std::chrono::steady_clock::now();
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
            drawing.SetDrawing(saved || stats || check);
            // A release needs fresh targets only for the click of a press that landed on the UI.
            const bool clickPending = script_.PointerHeld() && EventSystem::current().IsPointerOverGameObject();
            drawing.SetLayingOut(!options_.player || saved || stats || check || clickPending ||
                                 script_.PointerLineDue(now + dt));
            // The advert provider reports from its own thread; on a virtual clock its events must
            // land at a frame boundary, or a run with a seed would not repeat. The wait is the
            // virtual clock's, not the frame's.
            const auto waitStart = std::chrono::steady_clock::now();
            AdvertWorker::Shared().WaitIdle();
            frameStart += std::chrono::steady_clock::now() - waitStart;
            loop.RunFrame(dt);
            if (stats)
                stats->Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                           drawing.lastDrawSeconds());
            if (check && !check->Same(*target_, drawing, frame, now)) {
                exitCode = kDrawingCheckExitCode;
                break;
            }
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
        if (check && exitCode != kDrawingCheckExitCode) check->Report();
        check.reset();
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
            // A failed save only sets the exit code; the run continues, unlike after a missing
            // folder.
            if (!renderer.SaveFrame(file)) exitCode = 1;
            return true;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << StateDump::Build().dump(2) << '\n';
        // Closing flushes the buffer, so the test below also catches errors that appear only on
        // the final write.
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
