// Plays the input lines of a scenario script into Input, frame by frame, as a player's hand would:
// the headless backend plays a script file with it, the browser's page the lines it is given.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/headless/scenario_script.h"

namespace ulvo {

class ScriptPlayer {
public:
    // Plays script from its first line.
    void Load(ScenarioScript script);
    // Adds lines to play after the ones still waiting, their times moved by offset seconds (a
    // script given while the game runs counts from the moment it arrives).
    void Append(const ScenarioScript& script, double offset);

    // Releases last frame's press and keys; true when the pointer was released. Call after
    // Input::BeginFrame.
    bool ReleaseHeld();
    // Applies the input lines due at now (taps, clicks, keys, text, debug commands) and collects
    // the due output lines (screenshot, dump, quit) in after. One press per frame, never in the
    // frame of a release, and not in frame 0 (before the first frame was laid out and drawn):
    // later presses wait for the next frame. False, with exitCode 2 and a logged reason, when a
    // line cannot be played (a click on a node that is not there, a refused debug command).
    bool TakeInputLines(double now, long long frame, bool released, std::vector<const ScriptLine*>& after,
                        int& exitCode);
    // While the game's closing work plays on, with no input: passes the lines due at now and
    // collects the screenshot and dump lines among them in after.
    void TakeOutputLines(double now, std::vector<const ScriptLine*>& after);
    // True when the next line is a press or click due by time.
    bool PointerLineDue(double time) const;
    // True while the press of a tap or click is held (it is released in the next frame).
    bool PointerHeld() const { return pointerHeld_; }
    // True when every line has been played.
    bool Finished() const { return next_ >= script_.lines.size(); }

private:
    void Press(Vec2 screen);
    // The screen point at the centre of the active node at path (a UI node's rectangle, a world
    // node's position through the main camera); false when there is none.
    static bool NodeCentre(const std::string& path, Vec2& out);

    ScenarioScript script_;
    size_t next_ = 0;
    bool pointerHeld_ = false;
    std::vector<Key> heldKeys_;
};

}  // namespace ulvo
