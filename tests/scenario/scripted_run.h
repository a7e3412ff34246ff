// Runs the built game headless with a scenario script and reads back what it dumped.
#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_settings.h"

namespace ulvo::testing {

struct ScriptedRun {
    int exitCode = -1;
    std::string output;                           // standard output and error together
    std::map<std::string, nlohmann::json> dumps;  // by the file name the script gave
};

// The developer flags every scripted run starts with: a player who has finished the first-launch
// tutorial and logs in as a guest at the hand-over. A test of the tutorial or the login passes its
// own flags after them ("--tutorial show", "--login ask").
inline constexpr const char* kScriptedRunFlags = HEADLESS_PLAYER_FLAGS;

// Writes script to a private folder, runs `ulvo --headless --script` there with seed 1, a private
// data folder (or dataDir, which outlives the run) and kScriptedRunFlags before extraFlags, and
// collects every "*.json" file the run left in the folder.
inline ScriptedRun RunScript(const std::string& name, const std::string& script, const std::string& extraFlags = "",
                             const std::filesystem::path& dataDir = {}) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ulvo-script-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && '" + std::string(ULVO_BIN_DIR) +
                                "/ulvo' --headless --seed 1 --script script.txt --data-dir '" +
                                (dataDir.empty() ? (dir / "data").string() : dataDir.string()) + "' " +
                                kScriptedRunFlags + " " + extraFlags + " > output.txt 2>&1";
    ScriptedRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "output.txt");
    std::stringstream text;
    text << out.rdbuf();
    run.output = text.str();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        run.dumps[entry.path().filename().string()] = nlohmann::json::parse(in, nullptr, false);
    }
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace ulvo::testing
