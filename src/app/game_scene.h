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
    static inline bool autoGuestLogin = false;
};

}  // namespace ulvo
