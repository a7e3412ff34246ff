// Runs the built game headless with a scenario script and reads back what it dumped.
#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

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

// The whole content of a file; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The visible text of a dump that starts with prefix, or "".
inline std::string VisibleTextStartingWith(const nlohmann::json& dump, const std::string& prefix) {
    for (const auto& [path, text] : dump["texts"].items())
        if (text.is_string() && text.get<std::string>().rfind(prefix, 0) == 0) return text.get<std::string>();
    return "";
}

// Starts `ulvo --headless --script` with script in dir (made when missing) on dataDir, in the
// background, with kScriptedRunFlags and --debug, its output in dir/output.txt: for a test that
// acts on the running game (signals it, starts another beside it). The child's process id.
inline pid_t StartScriptInBackground(const std::filesystem::path& dir, const std::filesystem::path& dataDir,
                                     const std::string& script) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && exec '" + std::string(ULVO_BIN_DIR) +
                                "/ulvo' --headless --script script.txt --data-dir '" + dataDir.string() + "' " +
                                kScriptedRunFlags + " --debug > output.txt 2>&1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Waits until file exists (a background game's dump); false when it does not within a minute.
inline bool WaitForFile(const std::filesystem::path& file) {
    for (int waited = 0; waited < 6000 && !std::filesystem::exists(file); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(file);
}

}  // namespace ulvo::testing
