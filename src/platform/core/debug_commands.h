// The developer's command registry: named commands that scenario scripts (`at T debug NAME ARGS`)
// and the console of a --debug run execute. Each layer registers its own commands.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo {

class DebugCommands {
public:
    using Args = std::vector<std::string>;
    // Runs a command with its words after the name; returns "" on success, otherwise what was
    // wrong (Run adds the usage line).
    using Handler = std::function<std::string(const Args& args)>;

    struct Command {
        std::string name;
        std::string usage;  // "NAME ARGS: what it does", as the docs and error messages show it
        Handler handler;
    };

    // Adds a command; a name registered again replaces the earlier one. Main thread only.
    static void Register(std::string name, std::string usage, Handler handler);
    static void Unregister(std::string_view name);
    static const Command* Find(std::string_view name);
    // Every command, by name.
    static std::vector<const Command*> List();

    // Runs "NAME ARG ARG…" (words separated by spaces). Returns "" on success, otherwise an
    // error naming the command and its usage. Refused unless a debug run enabled the registry.
    static std::string Run(std::string_view line);

    // True in a --debug run (or with debug = true in ulvo.toml); until then Run refuses.
    static inline bool enabled = false;

    // Splits a line into words.
    static Args Words(std::string_view line);
};

}  // namespace ulvo
