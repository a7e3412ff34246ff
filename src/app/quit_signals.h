// SIGTERM, SIGINT and SIGHUP end the game as closing its window does: the frame loop stops after
// the current frame, the progress is saved and the program exits, headless or not.
#pragma once

namespace ulvo {

class QuitSignals {
public:
    // Installs the handlers for the rest of the process. Called before SDL starts, which then
    // leaves them in place of its own (those only queue an event that a headless run never reads).
    static void Install();
};

}  // namespace ulvo
