// Scenario-script input, one frame at a time.
#include "platform/headless/script_player.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/debug_commands.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {
namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// What a key types, as a keyboard with a plain layout and no shift; empty for keys that type nothing.
std::string_view TypedCharacter(Key key) {
    if (key == Key::Space) return " ";
    if (key == Key::Backquote) return "`";
    // Letters and digits have one-character names that are also what they type: "b" types b,
    // "enter" types nothing. Space and backquote are named by words, hence the two cases above.
    const std::string_view name = KeyName(key);
    return name.size() == 1 ? name : std::string_view{};
}

}  // namespace

// Lines still waiting are dropped, but a held pointer or key stays recorded, so the next
// ReleaseHeld still lets it go.
void ScriptPlayer::Load(ScenarioScript script) {
    script_ = std::move(script);
    next_ = 0;
}

// Lines already played are dropped and the rest merged with the new ones: with offset 12.5, a line
// at 1.5 plays at 14.
void ScriptPlayer::Append(const ScenarioScript& script, double offset) {
    std::vector<ScriptLine> waiting(script_.lines.begin() + static_cast<std::ptrdiff_t>(next_), script_.lines.end());
    for (ScriptLine line : script.lines) {
        line.time += offset;
        waiting.push_back(std::move(line));
    }
    // Ordered by time; equal times keep the order they came in.
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    // This replaces the storage that the pointers collected in after point into, so those must be
    // used before the next Append or Load.
    script_.lines = std::move(waiting);
    next_ = 0;
}

// The result speaks of the pointer alone, keys being released either way. The caller passes it to
// TakeInputLines as released, which holds back a new press in the same frame.
bool ScriptPlayer::ReleaseHeld() {
    for (Key k : heldKeys_) Input::FeedKey(k, false);
    heldKeys_.clear();
    if (!pointerHeld_) return false;
    Input::FeedPointerButton(0, false, Input::mousePosition().xy());
    pointerHeld_ = false;
    return true;
}

void ScriptPlayer::TakeOutputLines(double now, std::vector<const ScriptLine*>& after) {
    // The tolerance of 1e-9 lets a clock that adds up frame steps and lands a hair short of 9.0
    // still count as 9.0. Input and quit lines are passed over for good, without being played.
    for (; next_ < script_.lines.size() && script_.lines[next_].time <= now + 1e-9; ++next_)
        if (const ScriptLine& line = script_.lines[next_];
            line.action == ScriptAction::Screenshot || line.action == ScriptAction::Dump)
            after.push_back(&line);
}

bool ScriptPlayer::PointerLineDue(double time) const {
    if (next_ >= script_.lines.size()) return false;
    const ScriptLine& line = script_.lines[next_];
    // The tolerance and the choice of actions must match TakeInputLines, or the two would disagree
    // on which press is due.
    return line.time <= time + 1e-9 && (line.action == ScriptAction::Tap || line.action == ScriptAction::Click);
}

// The position is fed before the button goes down, and pointerHeld_ makes the next ReleaseHeld
// lift it.
void ScriptPlayer::Press(Vec2 screen) {
    Input::FeedPointerMove(screen);
    Input::FeedPointerButton(0, true, screen);
    pointerHeld_ = true;
}

bool ScriptPlayer::TakeInputLines(double now, long long frame, bool released, std::vector<const ScriptLine*>& after,
                                  int& exitCode) {
    while (next_ < script_.lines.size() && script_.lines[next_].time <= now + 1e-9) {
        const ScriptLine& line = script_.lines[next_];
        const bool pointer = line.action == ScriptAction::Tap || line.action == ScriptAction::Click;
        // Stopping here, not skipping, keeps the order: lines behind a waiting press wait with it.
        // Of two taps at 2.0 the first goes down in frame n, frame n+1 releases it, and the second
        // goes down in frame n+2.
        if (pointer && (pointerHeld_ || released || frame == 0)) break;
        // Moving on before the line is played means that a line which fails is not tried again.
        ++next_;
        switch (line.action) {
            case ScriptAction::Tap:
                // Scales reference coordinates to the viewport: at 540×960, "tap 540 1200" presses
                // at (270, 600).
                Press({line.x * Screen::width() / kReferenceWidth, line.y * Screen::height() / kReferenceHeight});
                break;
            case ScriptAction::Click: {
                Vec2 at;
                if (!NodeCentre(line.argument, at)) {
                    PlatformLog::Write(LogSeverity::Error, fmt::format("script line {}: no active node \"{}\" to click",
                                                                       line.lineNumber, line.argument));
                    exitCode = 2;
                    return false;
                }
                Press(at);
                break;
            }
            case ScriptAction::Debug:
                if (const std::string error = DebugCommands::Run(line.argument); !error.empty()) {
                    PlatformLog::Write(LogSeverity::Error, fmt::format("script line {}: {}", line.lineNumber, error));
                    exitCode = 2;
                    return false;
                }
                break;
            case ScriptAction::Key:
                Input::FeedKey(line.key, true);
                // An empty string for keys such as Enter types nothing, and FeedText ignores the
                // call while text input is off.
                Input::FeedText(TypedCharacter(line.key));
                heldKeys_.push_back(line.key);
                break;
            case ScriptAction::Text: Input::FeedText(line.argument); break;
            // Screenshot, dump and quit are left to the caller, in script order, as pointers into
            // script_.lines.
            default: after.push_back(&line); break;
        }
    }
    return true;
}

bool ScriptPlayer::NodeCentre(const std::string& path, Vec2& out) {
    Scene* scene = Scene::Active();
    GameObject* node = scene ? scene->Root()->Find(path) : nullptr;
    if (!node || !node->activeInHierarchy()) return false;
    if (auto* rt = node->GetComponent<RectTransform>()) {
        const Canvas* canvas = Canvas::Of(node);
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        Vec2 sum{};
        // The average of the four corners is the centre even for a rotated rectangle: (100,200),
        // (100,300), (300,300), (300,200) add up to (800,1000), a quarter of which is (200,250).
        // Without a canvas the corners are taken as screen points already.
        for (const Vec3& c : corners) sum += canvas ? canvas->WorldToScreen(c) : c.xy();
        out = sum * 0.25f;
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    out = camera->WorldToScreenPoint(node->transform.position()).xy();
    return true;
}

}  // namespace ulvo
