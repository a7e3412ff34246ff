// The program's settings: ulvo.toml in the config folder, each one overridable by a command-line flag.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <vector>
#include "persistence/roster_passphrase.h"

#include "platform/ads/advert_settings.h"
#include "platform/ui/frame_renderer.h"

namespace ulvo {

// The developer flags with which headless runs start as a player past the login and first-launch screens:
// the scripted test runs and ulvo-tool simulate begin with them, so both play the same start-up.
inline constexpr const char* HEADLESS_PLAYER_FLAGS = "--tutorial done --login guest";

struct AppSettings {
    // Settings (ulvo.toml keys in brackets; flags of the same name with dashes).
    std::filesystem::path assets;  // [assets] the content folder instead of the default
    std::string demo = "game";     // [demo] the scene to play: the game, or a demo
    int windowWidth = 540;         // [window_width] points
    int windowHeight = 960;        // [window_height]
    bool vsync = true;             // [vsync]
    bool fullscreen = false;       // [fullscreen]
    bool localSaveEnabled = true;  // [local_saving] progress in the local save file (else the server)
    AdvertSettings adverts;        // [adverts] on or off, [advert_failure] none|load|show|no_reward,
                                   // [advert_countdown] seconds before an advert may be closed
    bool debug = false;            // [debug] debug lines, the developer panel and debug commands
    // [roster_passphrase] the key of the roster codes in the save; codes made under another
    // passphrase cannot be read (docs/content.md, "Saves and roster codes").
    std::string rosterPassphrase{DEFAULT_ROSTER_PASSPHRASE};
    // [api_base] the game API's base address: "embedded" (the server in-process on loopback,
    // its database in the data folder), or an https address (http only to a loopback host).
    std::string apiBase{EMBEDDED_API};
    static constexpr std::string_view EMBEDDED_API = "embedded";

    // Run options (flags only).
    bool headless = false;
    double seconds = 0;             // headless: virtual seconds to run
    std::optional<uint64_t> seed;   // random seed; headless runs default to 1
    std::filesystem::path script;   // headless scenario script
    std::filesystem::path dataDir;  // overrides the data and config folders
    // --frame-stats FILE: the run's frame times written there as JSON at exit (docs/debug.md).
    std::filesystem::path frameStats;
    // --redraw changed|whole|check: how frames are drawn (docs/debug.md).
    RedrawMode redraw = RedrawMode::Changed;
    // Developer and test runs: --tutorial done starts as a player who has finished the tutorial
    // (the "Tutorial" preference is left as it is); show, the default, plays a first launch.
    bool tutorialDone = false;
    // Developer and test runs: --login guest presses the guest button at the hand-over; ask, the
    // default, leaves the choice to the player.
    bool autoGuestLogin = false;

    // The folders the assets are read from, first match first (AssetRoots::For).
    std::vector<std::filesystem::path> assetRoots;

    // Reads flags and ulvo.toml. Returns an exit code when the program should stop at once
    // (--help: 0, bad flags: 2), nothing to go on.
    std::optional<int> Parse(int argc, char** argv);

    // The settings file: ulvo.toml in the config folder (which follows --data-dir).
    static std::filesystem::path SettingsFile();
    // Applies the keys of a TOML document; unknown keys are ignored, wrong types logged.
    void ApplyToml(std::string_view text, const std::string& origin);
    // Why an api_base value cannot be used (empty when it can). An address gains its final "/".
    static std::string CheckApiBase(std::string& value);
};

}  // namespace ulvo
