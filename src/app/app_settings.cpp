// The program's settings from ulvo.toml and the command line.
#include "app/app_settings.h"

#include <toml++/toml.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/platform_log.h"
#include "platform/net/http_client.h"
#include "platform/store/app_paths.h"
#include "platform/store/asset_roots.h"

namespace ulvo {
namespace {

// CLI11's own range check names its upper end as a 309-digit number; this one says it plainly.
CLI::Validator NotNegative() {
    // A CLI11 check accepts with an empty string and refuses with any other, which becomes the
    // error message. "abc" fails the cast and "-1" the comparison, and both get the same answer.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            return CLI::detail::lexical_cast(text, value) && value >= 0 ? "" : "must be a number of seconds, 0 or more";
        },
        "SECONDS");
}

// An empty folder name would quietly mean the default folders.
CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must name a folder" : ""; },
                          "DIR");
}

}  // namespace

// Works on value in place. The word "embedded" returns before the slash is added, since
// "embedded/" would no longer equal EMBEDDED_API; any other value that is not empty ends with "/"
// when HttpClient judges it.
std::string AppSettings::CheckApiBase(std::string& value) {
    if (value == EMBEDDED_API) return {};
    if (!value.empty() && value.back() != '/') value += '/';
    return HttpClient::RefusalOf(value);
}

// The path depends on the data folder override, so Parse sets that before it asks for this file.
std::filesystem::path AppSettings::SettingsFile() { return AppPaths::ConfigPath() / "ulvo.toml"; }

// Changes only the fields whose keys are present and acceptable; the others keep the value they
// had. The whole text is parsed before any field is touched, so a syntax error leaves every
// setting alone.
void AppSettings::ApplyToml(std::string_view text, const std::string& origin) {
    toml::table table;
    try {
        table = toml::parse(text, origin);
    } catch (const toml::parse_error& e) {
        PlatformLog::Write(LogSeverity::Warning,
                           fmt::format("{}:{}:{}: {}; settings file ignored", origin, e.source().begin.line,
                                       e.source().begin.column, e.description()));
        return;
    }
    auto warnType = [&](std::string_view key) {
        PlatformLog::Write(LogSeverity::Warning,
                           fmt::format("{}: setting {} has the wrong type; ignored", origin, key));
    };
    if (auto* v = table.get("assets")) {
        if (auto s = v->value<std::string>()) assets = *s;
        else warnType("assets");
    }
    if (auto* v = table.get("demo")) {
        if (auto s = v->value<std::string>()) demo = *s;
        else warnType("demo");
    }
    auto readInt = [&](const char* key, int& out) {
        if (auto* v = table.get(key)) {
            // The range is tested on the 64-bit value, so the cast to int cannot overflow. 1 to
            // 99999 pass; 0 and 100000 leave the old size and are logged like a wrong type.
            if (auto i = v->value<int64_t>(); i && *i > 0 && *i < 100000) out = static_cast<int>(*i);
            else warnType(key);
        }
    };
    readInt("window_width", windowWidth);
    readInt("window_height", windowHeight);
    auto readBool = [&](const char* key, bool& out) {
        if (auto* v = table.get(key)) {
            if (auto b = v->value<bool>()) out = *b;
            else warnType(key);
        }
    };
    readBool("vsync", vsync);
    readBool("fullscreen", fullscreen);
    readBool("local_saving", localSaveEnabled);
    readBool("debug", debug);
    readBool("adverts", adverts.enabled);
    if (auto* v = table.get("advert_failure")) {
        const auto name = v->value<std::string>();
        // A value that is not a string and a name that ParseAdvertFailure does not know both end
        // as nullopt, and so share one warning.
        const auto failure = name ? ParseAdvertFailure(*name) : std::nullopt;
        if (failure) adverts.failure = *failure;
        else warnType("advert_failure");
    }
    if (auto* v = table.get("advert_countdown")) {
        // The same bounds as --advert-countdown, both ends included: 600 is taken, 601 is logged
        // and the old countdown stays.
        if (auto seconds = v->value<double>(); seconds && *seconds >= 0 && *seconds <= 600)
            adverts.countdownSeconds = static_cast<float>(*seconds);
        else warnType("advert_countdown");
    }
    if (auto* v = table.get("api_base")) {
        // A value that is not a string becomes an empty one and goes through the same check.
        // CheckApiBase may add the final slash to base, so base is what gets stored.
        std::string base = v->value<std::string>().value_or("");
        if (std::string problem = CheckApiBase(base); problem.empty()) apiBase = base;
        else
            PlatformLog::Write(LogSeverity::Warning,
                               fmt::format("{}: api_base: {}; the embedded server is used", origin, problem));
    }
    if (auto* v = table.get("roster_passphrase")) {
        if (auto text = v->value<std::string>(); text && !text->empty()) rosterPassphrase = *text;
        else warnType("roster_passphrase");
    }
}

// Flags are parsed first, because --data-dir decides where the settings file lies, but most land
// in locals and are copied over the members only after ApplyToml has run. That order makes a flag
// win over the file. A new option with a key in ulvo.toml needs the same detour.
std::optional<int> AppSettings::Parse(int argc, char** argv) {
    CLI::App cli{"Ulvo, a portrait tapping role-playing game"};
    // An optional stays empty unless its flag is given, which tells "not given" from a value equal
    // to the default. Options without a key in the file, such as --seconds, can write straight to
    // their members.
    std::optional<std::string> assetsFlag, demoFlag;
    std::optional<int> widthFlag, heightFlag;
    std::optional<bool> localSavingFlag;
    bool vsyncFlag = true, fullscreenFlag = true;
    std::string scriptFlag, dataDirFlag, frameStatsFlag;
    cli.add_flag("--headless", headless, "Run on a virtual clock with no window or sound device");
    cli.add_option("--seconds", seconds, "Headless: virtual seconds to run")->check(NotNegative());
    cli.add_option("--seed", seed, "Seed of the random numbers (headless runs default to 1)");
    cli.add_option("--script", scriptFlag, "Headless: scenario script to play");
    cli.add_option("--data-dir", dataDirFlag, "Folder for saves and settings instead of the user's folders")
        ->check(NotEmpty());
    cli.add_option("--assets", assetsFlag,
                   "The content folder (default: the source assets/ in a development build, else the installed copy)");
    cli.add_option("--demo", demoFlag, "Demo scene to play (engine)");
    cli.add_option("--frame-stats", frameStatsFlag, "Write the run's frame times to this file as JSON at exit")
        ->check(NotEmpty());
    std::string redrawFlag = "changed";
    cli.add_option("--redraw", redrawFlag,
                   "Developer runs: draw what changed, the whole frame, or (headless) both and compare them")
        ->check(CLI::IsMember({"changed", "whole", "check"}));
    cli.add_option("--window-width", widthFlag, "Window width in points")->check(CLI::Range(100, 10000));
    cli.add_option("--window-height", heightFlag, "Window height in points")->check(CLI::Range(100, 10000));
    // Switches: --vsync turns it on, --vsync=false off; only a given switch overrides ulvo.toml.
    const CLI::Option* vsyncSwitch =
        cli.add_flag("--vsync", vsyncFlag, "Wait for the display's refresh (--vsync=false: do not)");
    const CLI::Option* fullscreenSwitch =
        cli.add_flag("--fullscreen", fullscreenFlag, "Fill the screen (--fullscreen=false: a window)");
    cli.add_option("--local-saving", localSavingFlag, "Keep progress in the local save file (true/false)");
    std::optional<bool> advertsFlag;
    std::optional<std::string> advertFailureFlag;
    std::optional<float> advertCountdownFlag;
    cli.add_option("--adverts", advertsFlag, "House adverts and the offers they pay for (true/false)");
    cli.add_option("--advert-failure", advertFailureFlag, "Make adverts fail: none, load, show or no_reward")
        ->check(CLI::IsMember({"none", "load", "show", "no_reward"}));
    cli.add_option("--advert-countdown", advertCountdownFlag, "Seconds before an advert may be closed")
        ->check(CLI::Range(0.0f, 600.0f));
    bool debugFlag = false;
    cli.add_flag("--debug", debugFlag, "Debug lines, the developer panel and debug commands for this run");
    std::optional<std::string> passphraseFlag;
    // The empty passphrase is refused here as ApplyToml refuses it in the file, but here it stops
    // the program instead of being skipped with a warning.
    cli.add_option("--roster-passphrase", passphraseFlag, "The key of the roster codes in the save")
        ->check([](const std::string& v) { return v.empty() ? std::string("must not be empty") : std::string(); });
    std::string tutorialFlag = "show";
    // Test harnesses give a default and a test may give its own after it: the last one holds.
    cli.add_option("--tutorial", tutorialFlag, "Developer runs: show the first-launch tutorial or treat it as done")
        ->check(CLI::IsMember({"show", "done"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    std::optional<std::string> apiBaseFlag;
    // The check gets its own copy of the text, so the slash it may add is lost; the address is
    // completed after parsing.
    cli.add_option("--api-base", apiBaseFlag,
                   "The game API's base address: embedded (the in-process server) or an https URL")
        ->check([](std::string value) { return CheckApiBase(value); });
    std::string loginFlag = "ask";
    cli.add_option("--login", loginFlag, "Developer runs: ask the player, or log in as a guest at once")
        ->check(CLI::IsMember({"ask", "guest"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error and returns CLI11's own code. 0, as for --help, is
        // kept; every other code becomes 2.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!scriptFlag.empty()) script = scriptFlag;
    if (!frameStatsFlag.empty()) frameStats = frameStatsFlag;
    // Dereferenced without a test: IsMember has let through only "changed", "whole" and "check",
    // so kRedrawModeNames must know all three.
    redraw = *kRedrawModeNames.Parse(redrawFlag);
    if (!dataDirFlag.empty()) {
        dataDir = dataDirFlag;
        // Must come before SettingsFile() below, or the file would be read from the user's own
        // config folder.
        AppPaths::SetDataDirOverride(dataDir);
    }
    // The file first, then the flags over it.
    const auto file = SettingsFile();
    if (std::ifstream in{file}) {
        std::stringstream text;
        text << in.rdbuf();
        ApplyToml(text.str(), file.string());
    }
    if (assetsFlag) assets = *assetsFlag;
    if (demoFlag) demo = *demoFlag;
    if (widthFlag) windowWidth = *widthFlag;
    if (heightFlag) windowHeight = *heightFlag;
    // The count tells whether the switch was given. Its local starts as true, so copying it
    // regardless would undo vsync = false from the file.
    if (vsyncSwitch->count() > 0) vsync = vsyncFlag;
    if (fullscreenSwitch->count() > 0) fullscreen = fullscreenFlag;
    if (localSavingFlag) localSaveEnabled = *localSavingFlag;
    // This flag can only turn debug on; without it the file's value stands.
    if (debugFlag) debug = true;
    if (advertsFlag) adverts.enabled = *advertsFlag;
    // Safe to dereference only while the IsMember list of --advert-failure and the names
    // ParseAdvertFailure knows agree.
    if (advertFailureFlag) adverts.failure = *ParseAdvertFailure(*advertFailureFlag);
    if (advertCountdownFlag) adverts.countdownSeconds = *advertCountdownFlag;
    if (passphraseFlag) rosterPassphrase = *passphraseFlag;
    tutorialDone = tutorialFlag == "done";
    if (apiBaseFlag) {
        apiBase = *apiBaseFlag;
        // Called for the slash it adds to apiBase; the answer is dropped because the same text
        // already passed this check during parsing.
        CheckApiBase(apiBase);
    }
    autoGuestLogin = loginFlag == "guest";
    // Comes after both the file and --assets have had their say, since the roots are worked out
    // from the final assets folder.
    assetRoots = AssetRoots::For(argc > 0 ? argv[0] : "ulvo", assets);
    // A script only makes sense on the virtual clock.
    if (!script.empty()) headless = true;
    return std::nullopt;
}

}  // namespace ulvo
