// The browser's backend: the page's canvas as the window, its frame callback as the frame loop.
//
// The game's work runs on the page's own thread, frame by frame (requestAnimationFrame): Run
// hands the loop to the browser and returns at once (Backend::kPlaysOn). Drawing, input and
// sound are the SDL backend's own (SdlRenderer, SdlInput, SdlAudioOutput over emscripten's SDL2).
// The page's test interface plays scenario-script lines and returns state dumps (page.js).
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ads/advert_worker.h"
#include "platform/core/application.h"
#include "platform/core/debug_commands.h"
#include "platform/core/frame_loop.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/core/state_dump.h"
#include "platform/haptics/vibration.h"
#include "platform/headless/script_player.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/store/storage_sync.h"
#include "platform/ui/event_system.h"
#include "platform/ui/frame_renderer.h"
#include "platform/ui/text.h"
#include "platform/web/page_text.h"

namespace ulvo {
namespace {

// The page's vibration motor (phones): navigator.vibrate, where the browser has it and allows it
// (after the player's first tap).
EM_JS(void, VibrateFor, (int milliseconds), {
    var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && active) navigator.vibrate(milliseconds);
});

// Writes the data folder through to IndexedDB (page.js).
EM_JS(void, SyncBrowserStorage, (), { Module.ulvoSyncStorage(); });

// Tells the page that the game runs (its test interface may be used).
EM_JS(void, MarkRunning, (), { Module.ulvoRunning = true; });

class BrowserVibration final : public VibrationDevice {
public:
    void Pop() override { VibrateFor(40); }
    void Peek() override { VibrateFor(20); }
};

class WebBackend;
WebBackend* g_running = nullptr;

class WebBackend final : public Backend {
public:
    ~WebBackend() override {
        if (g_running == this) g_running = nullptr;
        audio_.reset();
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(std::string& error) override {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // Touches arrive as finger events (SdlInput); the mouse events SDL would add for them
        // would press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Keys reach the game only while the canvas has the focus, so the page keeps its own.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = fmt::format("the page cannot draw ({})", SDL_GetError());
            return false;
        }
        int w = 0, h = 0;
        CanvasCssSize(w, h);
        window_ = SDL_CreateWindow("Ulvo", 0, 0, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = fmt::format("the page's canvas cannot be used ({})", SDL_GetError());
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) {
            error = fmt::format("no renderer for the page's canvas ({})", SDL_GetError());
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
        std::string audioError;
        audio_ = SdlAudioOutput::Open(audioError);
        if (!audio_) PlatformLog::Write(LogSeverity::Info, "no audio (" + audioError + "); the game runs silently");
        StorageSync::Install(SyncBrowserStorage);
        return true;
    }

    AudioOutput* Audio() override { return audio_.get(); }
    VibrationDevice* Haptics() override { return &vibration_; }

    int Run(FrameLoop& loop) override {
        loop_ = &loop;
        Renderer::Install(renderer_.get());
        drawing_ = std::make_unique<FrameRenderer>(renderer_.get());
        loop.AddSystem(drawing_.get());
        Input::Reset();
        EventSystem::current().Reset();
        StateDump::AddSection(
            "texts", [] { return Scene::Active() ? Text::VisibleTexts(*Scene::Active()) : nlohmann::json::object(); });
        g_running = this;
        start_ = last_ = emscripten_get_now() / 1000.0;
        // 0: at the display's rate (requestAnimationFrame); false: Run returns to its caller.
        emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, false);
        MarkRunning();
        return kPlaysOn;
    }

    // ulvoScript: parses text and plays its lines from now on; the parser's error, or "".
    std::string Script(std::string_view text) {
        ScenarioScript script = ScenarioScript::Parse(text, DebugCommands::enabled);
        if (!script.ok()) return "script " + script.error;
        script_.Append(script, Now());
        return {};
    }

private:
    static void Frame(void* self) { static_cast<WebBackend*>(self)->Step(); }

    // Seconds since the game started.
    double Now() const { return emscripten_get_now() / 1000.0 - start_; }

    void Step() {
        const double now = emscripten_get_now() / 1000.0;
        UpdateGeometry();
        Input::BeginFrame();
        // Once the game is stopping, its closing work ("Saving…") plays on and takes no more input.
        const bool closing = Application::QuitRequested();
        const bool released = !closing && script_.ReleaseHeld();
        SdlInput::SyncTextInput();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!closing) input_.Handle(e);
        input_.EndEvents();
        std::vector<const ScriptLine*> after;
        int scriptError = 0;
        if (!closing) script_.TakeInputLines(now - start_, frame_, released, after, scriptError);
        for (const ScriptLine* line : after) {
            if (line->action == ScriptAction::Quit) Application::Quit();
            else
                PlatformLog::Write(LogSeverity::Warning,
                                   fmt::format("script line {}: screenshots and dumps are not "
                                               "written in the browser (ulvoDump returns the dump)",
                                               line->lineNumber));
        }
        EventSystem::current().Process();
        // The advert provider's events are delivered here, at a frame boundary, since the page
        // has no other thread to run them on.
        AdvertWorker::Shared().WaitIdle();
        loop_->RunFrame(now - last_);
        last_ = now;
        ++frame_;
        SDL_RenderPresent(sdlRenderer_);
        if (Application::QuitRequested() && !Application::ClosingWorkPending()) Stop();
    }

    // The game stops drawing; the page stays, as a browser tab does not close itself.
    void Stop() {
        emscripten_cancel_main_loop();
        loop_->RemoveSystem(drawing_.get());
        StateDump::RemoveSection("texts");
        Renderer::Install(nullptr);
        Application::Suspend();
        PlatformLog::Write(LogSeverity::Info, "the game has stopped; reload the page to play again");
    }

    // The canvas's size on the page, in CSS pixels.
    static void CanvasCssSize(int& w, int& h) {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        w = cssW >= 1 ? static_cast<int>(cssW) : 540;
        h = cssH >= 1 ? static_cast<int>(cssH) : 960;
    }

    // Follows the canvas's size on the page (a rotated phone, a resized window), drawing at the
    // screen's own pixel density.
    void UpdateGeometry() {
        int w = 0, h = 0;
        CanvasCssSize(w, h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (w != ww || h != wh) SDL_SetWindowSize(window_, w, h);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        const PixelRect vp = Letterbox::Fit(ow, oh);
        renderer_->SetViewport(vp);
        Screen::SetSize(vp.w, vp.h);
        input_.SetGeometry(w, h, ow, oh, vp);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<FrameRenderer> drawing_;
    BrowserVibration vibration_;
    SdlInput input_;
    ScriptPlayer script_;
    FrameLoop* loop_ = nullptr;
    double start_ = 0, last_ = 0;
    long long frame_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const WindowOptions& /*options*/) {
    return std::make_unique<WebBackend>();
}

}  // namespace ulvo

// The page's test interface (page.js: ulvoScript, ulvoDump) and its lifecycle hook.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* ulvo_script(const char* text) {
    if (!ulvo::g_running) return ulvo::PageText("the game is not running yet");
    return ulvo::PageText(ulvo::g_running->Script(text ? text : ""));
}

EMSCRIPTEN_KEEPALIVE char* ulvo_dump() { return ulvo::PageText(ulvo::StateDump::Build().dump(2)); }

// The page was hidden or is going away: save now, and write the storage through.
EMSCRIPTEN_KEEPALIVE void ulvo_page_hidden() {
    ulvo::Application::Suspend();
    ulvo::StorageSync::FilesChanged();
}
}
