// ulvo-tool: the command-line companion of the game (balance tables, short number forms, saves).
#include <algorithm>
#include <exception>
#include <iostream>

#include "tool_command.h"

int main(int argc, char** argv) {
    using namespace ulvo::tool;
    CLI::App app{"Ulvo's command-line companion", "ulvo-tool"};
    app.require_subcommand(1);
    ToolContext context;
    context.argv0 = argc > 0 ? argv[0] : "ulvo-tool";
    app.add_option("--assets", context.assets,
                   "Content folder (default: the source assets/ in a development build, else the installed copy)");
    // Shared options may also follow the command: ulvo-tool check --assets DIR.
    app.fallthrough();

    std::vector<RegisteredCommand> commands = CommandRegistry();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const RegisteredCommand& command : commands) command.setup(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return EXIT_BAD_INPUT;
    } catch (const std::exception& e) {
        std::cerr << "ulvo-tool: " << e.what() << "\n";
        return EXIT_BAD_INPUT;
    }
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    if (!std::cout.flush()) {
        std::cerr << "ulvo-tool: cannot write the output\n";
        return EXIT_OUTPUT_FAILED;
    }
    return context.exitCode;
}
