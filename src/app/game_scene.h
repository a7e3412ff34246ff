// The game itself: the scene every player plays.
#pragma once

#include <string>

#include "persistence/roster_passphrase.h"

namespace ulvo {

class Scene;

class GameScene {
public:
    // Instantiates "Scenes/Game" in scene; false (logged) when the template is missing or broken.
    static bool Build(Scene& scene);
    // The settings the scene takes from the command line and ulvo.toml.
    static inline bool localSaveEnabled = true;
    static inline bool debug = false;
    static inline std::string rosterPassphrase{DEFAULT_ROSTER_PASSPHRASE};
    static inline bool tutorialDone = false;
    // The API's base address the server client talks to (ending with "/").
    static inline std::string apiBase;
    // The api_base setting as given: "embedded" or the URL.
    static inline std::string apiBaseSetting;
    // The embedded game server could not start: the login screen says so.
    static inline bool serverDown = false;
    // What the player is told over the battle once start-up is over (the embedded server's
    // database was damaged); empty for nothing.
    static inline std::string serverNotice;
    static inline bool autoGuestLogin = false;
};

}  // namespace ulvo
