// Scenario scripts of headless runs: timed lines that tap, click, press keys, type text, take
// screenshots and dumps, and quit.
//
//   at 1.5 tap 540 1200          # a press and release at reference coordinates (1080×1920,
//                                # x from the left, y from the bottom, as the canvases count)
//   at 2.0 click Canvas/Button   # a press and release at the centre of the node at that path
//   at 3.0 key space             # a key press and release (names: platform/input/input.h); while
//                                # text input is on, a letter, digit, space or backquote key also
//                                # types its character, as a keyboard does
//   at 3.5 text gold 500         # typed text, the rest of the line (UTF-8), for the text field
//                                # that has the focus; ignored while text input is off
//   at 9.0 screenshot shot.png   # the frame as drawn, to a PNG file
//   at 9.0 dump state.json       # the state dump (platform/core/state_dump.h)
//   at 5.0 debug gold 1000       # a developer command (platform/core/debug_commands.h);
//                                # accepted only in a --debug run
//   at 60 quit
//
// Times are seconds of the virtual clock since the start. '#' starts a comment at the start of a
// line or after a space. A path or file name is the rest of the line and may hold spaces.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace ulvo {

enum class ScriptAction { Tap, Click, Key, Text, Screenshot, Dump, Debug, Quit };

struct ScriptLine {
    int lineNumber = 0;
    double time = 0;
    ScriptAction action = ScriptAction::Quit;
    float x = 0, y = 0;    // Tap, reference coordinates
    std::string argument;  // Click path, Text, Screenshot/Dump file, Debug command line
    Key key = Key::Unknown;
};

struct ScenarioScript {
    std::vector<ScriptLine> lines;  // ordered by time; equal times keep their file order
    std::string error;              // empty when the script parsed
    int errorLine = 0;

    bool ok() const { return error.empty(); }

    // Parses script text. The first line that does not parse stops parsing; error then names it.
    // Debug lines are errors unless allowDebug, and must name a registered command.
    static ScenarioScript Parse(std::string_view text, bool allowDebug = false);
    // Reads and parses a file; an unreadable file is an error on line 0.
    static ScenarioScript Load(const std::filesystem::path& file, bool allowDebug = false);
};

}  // namespace ulvo
