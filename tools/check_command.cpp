// ulvo-tool check: the content check the game runs at start-up, on the asset folder.
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "tool_command.h"
#include "tool_content.h"

namespace ulvo::tool {
namespace {

// Adds the command and leaves all loading to its callback, so other commands do not pay for it.
// The context is captured by reference and must outlive the parse.
void AddCheckCommand(CLI::App& app, ToolContext& context) {
    CLI::App* check = app.add_subcommand(
        "check", "Load every definition and template and check the names they refer to; exit 2 on any problem");
    check->callback([&context] {
        ToolContent content(context);
        const ContentReport& report = content.Check();
        // Every problem is listed on standard output before the error is thrown, so one run shows
        // them all and the error adds only the count.
        for (const std::string& problem : report.problems) std::cout << problem << "\n";
        if (!report.problems.empty()) {
            throw ToolError(fmt::format("{} content problem(s) in {}", report.problems.size(), content.Folder()));
        }
        std::cout << "content OK: " << content.Folder() << "\n";
    });
}

const CommandRegistration registration{"check", &AddCheckCommand};

}  // namespace
}  // namespace ulvo::tool
