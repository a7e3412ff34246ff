// The developer's command registry.
#include "platform/core/debug_commands.h"

#include <algorithm>
#include <map>

namespace ulvo {
namespace {

// The table is a function-local static, so it exists as soon as the first caller needs it. Its
// ordering is what lets List return commands by name, and std::less<> allows lookup by string_view
// without building a string.
std::map<std::string, DebugCommands::Command, std::less<>>& Registry() {
    static std::map<std::string, DebugCommands::Command, std::less<>> commands;
    return commands;
}

}  // namespace

void DebugCommands::Register(std::string name, std::string usage, Handler handler) {
    // The name is copied here because the next line moves the original into the key.
    Command command{name, std::move(usage), std::move(handler)};
    Registry().insert_or_assign(std::move(name), std::move(command));
}

void DebugCommands::Unregister(std::string_view name) {
    auto& commands = Registry();
    if (auto it = commands.find(name); it != commands.end()) commands.erase(it);
}

const DebugCommands::Command* DebugCommands::Find(std::string_view name) {
    const auto& commands = Registry();
    const auto it = commands.find(name);
    return it == commands.end() ? nullptr : &it->second;
}

std::vector<const DebugCommands::Command*> DebugCommands::List() {
    std::vector<const Command*> list;
    // These pointers lead into map nodes: adding other commands leaves them valid, unregistering a
    // command ends its pointer, and registering its name again changes the contents behind it.
    for (const auto& [name, command] : Registry()) list.push_back(&command);
    return list;
}

DebugCommands::Args DebugCommands::Words(std::string_view line) {
    Args words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // For "give  5 " this adds "give" and "5"; the trailing space then leaves end equal to i,
        // so no empty word is added.
        if (end > i) words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::string DebugCommands::Run(std::string_view line) {
    if (!enabled) return "debug commands need a run with --debug";
    Args words = Words(line);
    if (words.empty()) return "debug needs a command";
    const Command* command = Find(words.front());
    if (!command) return "unknown debug command '" + words.front() + "'";
    // The handler may register or replace commands; keep what the message needs.
    const std::string usage = command->usage;
    // Copying the handler keeps its captured state alive even if the call unregisters its own
    // command.
    const Handler handler = command->handler;
    // Handlers receive only the arguments, so words[0] is the first one after the name.
    words.erase(words.begin());
    const std::string error = handler(words);
    return error.empty() ? error : error + " (usage: " + usage + ")";
}

}  // namespace ulvo
