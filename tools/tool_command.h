// How ulvo-tool's subcommands join the one executable.
//
// Every tools/*.cpp is compiled into ulvo-tool. A command file defines a function that adds its
// subcommand (and that subcommand's own callback) to the CLI::App, and registers it with one
// namespace-scope object:
//
//     namespace {
//     void AddSaveCommand(CLI::App& app, ulvo::tool::ToolContext& context) {
//         CLI::App* save = app.add_subcommand("save", "Inspect and convert save files");
//         save->callback([&context] { ... write to std::cout ... });
//     }
//     const ulvo::tool::CommandRegistration registration{"save", &AddSaveCommand};
//     }  // namespace
//
// main() (ulvo_tool.cpp) builds the app with the shared options, adds every registered command in
// name order, parses and lets CLI11 run the chosen callback. A callback that meets bad input
// throws ToolError; main prints "ulvo-tool: " and the message to standard error and exits with
// 2, as it does for a command line that CLI11 refuses and for every other exception. A callback
// that printed its output but found problems in what it read sets context.exitCode. Normal
// output goes to standard output; whole numbers are printed in full decimal. Output that cannot
// be written (a full disk) makes the exit code 1.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/store/asset_roots.h"

namespace ulvo::tool {

// Exit code for refused input of any kind.
inline constexpr int EXIT_BAD_INPUT = 2;
// Exit code when standard output could not be written.
inline constexpr int EXIT_OUTPUT_FAILED = 1;
// Exit code of a command that printed its output and found problems in it, named on standard
// error (a save the game would not take whole).
inline constexpr int EXIT_PROBLEMS_FOUND = 3;

// Bad input found by a command: printed with the tool's prefix, exit code 2.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options shared by every command, filled by main before the callbacks run.
struct ToolContext {
    std::string argv0;   // how the tool was started, which tells where its assets are
    std::string assets;  // --assets DIR; empty for the default
    int exitCode = 0;    // set by a callback that succeeded with a finding (EXIT_PROBLEMS_FOUND)

    // The folders to read, as the game reads them (AssetRoots::For); the first is the content.
    std::vector<std::filesystem::path> Roots() const { return AssetRoots::For(argv0.c_str(), assets); }
};

using CommandSetup = void (*)(CLI::App& app, ToolContext& context);

struct RegisteredCommand {
    std::string name;
    CommandSetup setup;
};

// The registered commands; filled during static initialisation, read by main.
inline std::vector<RegisteredCommand>& CommandRegistry() {
    static std::vector<RegisteredCommand> registry;
    return registry;
}

// Registers a command when constructed; define one at namespace scope per command file.
struct CommandRegistration {
    CommandRegistration(std::string name, CommandSetup setup) { CommandRegistry().push_back({std::move(name), setup}); }
};

}  // namespace ulvo::tool
