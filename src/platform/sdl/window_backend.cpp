// The windowed backend.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string_view>

#include <fmt/format.h>

#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/frame_stats.h"
#include "platform/core/platform_log.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/frame_renderer.h"

namespace ulvo {
namespace {

constexpr double kTargetFrame = 1.0 / 60.0;

// Open, Run and Close share the window, SDL's renderer and the SdlRenderer around it. Run uses
// them unchecked, so it needs an Open that returned true; an Open that stops halfway leaves what
// it made to the destructor.
class WindowBackend final : public Backend {
public:
    explicit WindowBackend(const WindowOptions& options) : options_(options) {}

    // False when SDL chose a driver that shows nothing (and nobody asked for it by name).
    static bool HasVisibleDisplay() {
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // With SDL_VIDEODRIVER=dummy the driver's name equals the one asked for, so a run that
        // shows nothing can still be had on purpose.
        if (asked && driver == asked) return true;
        return driver != "offscreen" && driver != "dummy" && !driver.empty();
    }
    ~WindowBackend() override { Close(); }

    bool Open(std::string& error) override {
        // SDL reads this hint as each texture is created, so it is set before any exists; 1 asks
        // for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error =
                fmt::format("no display available ({}). Run with --headless, for example: ulvo --headless --seconds 5",
                            SDL_GetError());
            return false;
        }
        // Set before the remaining checks so that Close shuts SDL down again after a later failure
        // too.
        sdlStarted_ = true;
        // Without a display SDL falls back to its offscreen driver, whose window nobody sees.
        if (!HasVisibleDisplay()) {
            error = "no display available. Run with --headless, for example: ulvo --headless --seconds 5";
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Ulvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, flags);
        if (!window_) {
            error = fmt::format(
                "no window could be opened ({}). Run with --headless, for example: ulvo --headless "
                "--seconds 5",
                SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // The fallback asks for no vsync, so vsynced_ is taken below from what the renderer
        // reports, not from options_.
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) {
            error = fmt::format("no renderer for the window ({})", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlRenderer_, &info);
        vsynced_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        PlatformLog::Write(LogSeverity::Info, fmt::format("drawing with SDL's {} renderer{}", info.name,
                                                          vsynced_ ? ", in step with the display" : ""));
        IMG_Init(IMG_INIT_PNG);
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
        std::string audioError;
        audio_ = SdlAudioOutput::Open(audioError);
        // Missing sound does not fail Open: audio_ stays null and Audio() hands out that null.
        if (!audio_)
            PlatformLog::Write(LogSeverity::Info, "no audio device (" + audioError + "); the game runs silently");
        return true;
    }

    AudioOutput* Audio() override { return audio_.get(); }
    VibrationDevice* Haptics() override { return &haptics_; }

    int Run(FrameLoop& loop) override {
        Renderer::Install(renderer_.get());
        FrameRenderer drawing(renderer_.get());
        drawing.SetIncremental(options_.redraw != RedrawMode::Whole);
        // drawing lives on Run's stack, so it has to come off the loop again before Run returns.
        loop.AddSystem(&drawing);
        Input::Reset();
        EventSystem::current().Reset();
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            // Measured before the events are read, so input_ handles them with the current sizes;
            // a resize polled below reaches the viewport in the next round.
            UpdateGeometry();
            Input::BeginFrame();
            SdlInput::SyncTextInput();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // The kept picture lives in a render target, which these events say is gone.
                if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) renderer_->ForgetFrame();
                // A quit still lets the queue drain, but the round ends before another frame runs.
                if (input_.Handle(e)) running = false;
            }
            if (!running) break;
            input_.EndEvents();
            EventSystem::current().Process();
            const Uint64 now = SDL_GetPerformanceCounter();
            // The step runs from just before the previous RunFrame to just before this one, so it
            // takes in the present and the delay: 5 ms of work and an 11 ms delay give about 16
            // ms. It is passed on uncapped.
            loop.RunFrame(static_cast<double>(now - last) / freq);
            last = now;
            const Uint64 presentStart = SDL_GetPerformanceCounter();
            SDL_RenderPresent(sdlRenderer_);
            if (FrameStats* stats = FrameStats::Installed()) {
                const Uint64 end = SDL_GetPerformanceCounter();
                // The first figure is the whole round up to the finished present, the second only
                // drawing plus present; the pacing delay below is in neither.
                stats->Add(static_cast<double>(end - frameStart) / freq,
                           drawing.lastDrawSeconds() + static_cast<double>(end - presentStart) / freq);
            }
            if (Application::QuitRequested()) break;
            if (!vsynced_) {
                // Without vsync, keep to about 60 frames per second rather than spinning.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
                // After 5 ms of work 11.67 ms remain, cut to 11 by the cast. The comparison also
                // keeps a negative rest from being cast to an unsigned delay.
                if (spent < kTargetFrame) SDL_Delay(static_cast<Uint32>((kTargetFrame - spent) * 1000.0));
            }
        }
        // The game's closing work ("Saving…") plays on in the window, which takes no more input.
        while (Application::ClosingWorkPending()) {
            UpdateGeometry();
            Input::BeginFrame();
            SDL_Event ignored;
            // The queue is emptied so that the window stays responsive to the desktop; a second
            // close request is dropped here.
            while (SDL_PollEvent(&ignored)) {
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            loop.RunFrame(static_cast<double>(now - last) / freq);
            last = now;
            SDL_RenderPresent(sdlRenderer_);
            SDL_Delay(static_cast<Uint32>(kTargetFrame * 1000.0));
        }
        loop.RemoveSystem(&drawing);
        Renderer::Install(nullptr);
        return Application::QuitRequested() ? Application::ExitCode() : 0;
    }

private:
    // The window size is in points, the output in pixels: on a 2x display 540 × 960 points are
    // 1080 × 1920 pixels. Letterbox::Fit works on the pixels, and Screen gets only the picture's
    // size, without the bars.
    void UpdateGeometry() {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        const PixelRect vp = Letterbox::Fit(ow, oh);
        renderer_->SetViewport(vp);
        Screen::SetSize(vp.w, vp.h);
        input_.SetGeometry(ww, wh, ow, oh, vp);
    }

    // Goes from user to used: the SdlRenderer destroys textures that belong to SDL's renderer,
    // which in turn draws to the window. Null handles are skipped and all are cleared, so it works
    // after a partial Open and a second call does nothing.
    void Close() {
        audio_.reset();
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        sdlRenderer_ = nullptr;
        window_ = nullptr;
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlStarted_ = false;
    }

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    SdlHaptics haptics_;
    SdlInput input_;
    bool sdlStarted_ = false;
    bool vsynced_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& options) {
    return std::make_unique<WindowBackend>(options);
}

}  // namespace ulvo
