// Assembles the program: stores, backend, audio, vibration, scene, frame loop and its systems.
#pragma once

namespace ulvo {

struct AppSettings;
class HeadlessPlayer;

class GameApp {
public:
    // Plays until the game quits; returns the process exit code (2 when the assets folder, the
    // display or the demo is missing, or the script does not parse; 1 when the save on quit
    // failed, or at once when another game holds the data folder). A headless run with a player
    // plays it instead of the script (ulvo-tool simulate).
    static int Run(const AppSettings& settings, HeadlessPlayer* player = nullptr);
};

}  // namespace ulvo
