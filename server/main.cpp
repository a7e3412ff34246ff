// ulvo-server: the game's API server for many players.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "server/account_service.h"
#include "server/api_server.h"
#include "server/cors_policy.h"
#include "server/email_address.h"
#include "server/game_content.h"
#include "server/open_database.h"
#include "server/schema_migrations.h"

namespace {

using ulvo::server::ServerSettings;

// Reads a password without echo from a terminal, or one line from piped input.
std::string ReadPassword() {
    // Prompt, echo change and closing newline all depend on this, so piped input is read without
    // touching terminal settings.
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared. Line editing stays on, so getline still receives a whole line once
        // Enter is pressed.
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    // End of input before any text leaves the password empty, which AddUser refuses.
    std::getline(std::cin, password);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter that ended the password was not echoed, so the cursor is moved to a new line
        // here.
        std::cerr << "\n";
    }
    return password;
}

// Each connection is a file descriptor: the soft limit (often 1024) is raised to the hard one, so
// that max_connections can be held.
void RaiseFileLimit() {
    rlimit files{};
    // Nothing here is fatal: when the limit cannot be read or raised, the server runs with the one
    // it has.
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// Runs the server until it is stopped or ends by itself, and gives the process's exit status: 1
// when the server reports a failure, otherwise 0.
int Serve(const ServerSettings& settings) {
    RaiseFileLimit();
    // SIGINT and SIGTERM are taken by one thread that stops the server, so that no handler runs
    // inside a request thread; the threads started below inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // SIGUSR1 only wakes the stopper when serving ended by itself.
    sigaddset(&stopSignals, SIGUSR1);
    // This has to come before any thread is started. sigwait needs the signals blocked, and one
    // that arrives before the stopper waits stays pending instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ulvo::server::ApiServer server(settings);
    const int port = server.Bind();
    std::atomic<bool> served{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that came before serving began finds nothing to stop yet: ask until it ends.
        while (!served) {
            // Stop may be called many times, about every 10 ms until Serve returns, so it has to
            // tolerate repeated calls.
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::cerr << "ulvo-server: serving " << (settings.UsesTls() ? "https" : "http") << " on port " << port << std::endl;
    server.Serve();
    // Set before the wake-up: a stopper woken by SIGUSR1 then finds it true and leaves without
    // calling Stop. If SIGINT or SIGTERM woke it earlier, this ends its loop, and the blocked
    // SIGUSR1 has no effect.
    served = true;
    pthread_kill(stopper.native_handle(), SIGUSR1);
    // The stopper uses the server and the locals above by reference, so it must end before they
    // are destroyed.
    stopper.join();
    if (const std::string failure = server.Failure(); !failure.empty()) {
        std::cerr << "ulvo-server: " << failure << "\n";
        return 1;
    }
    return 0;
}

int Migrate(const ServerSettings& settings) {
    auto db = ulvo::server::OpenDatabase(settings.db, 1);
    const int applied = ulvo::server::SchemaMigrations::Apply(*db);
    std::cerr << "ulvo-server: applied " << applied << " schema version(s); the schema is at version "
              << ulvo::server::SchemaMigrations::Latest() << "\n";
    return 0;
}

// The address is checked before the password is asked for, and the database is opened only once
// both are usable.
int AddUser(const ServerSettings& settings, const std::string& email) {
    if (const std::string problem = ulvo::server::EmailAddress::Problem(email); !problem.empty()) {
        std::cerr << "ulvo-server: " << problem << "\n";
        return 1;
    }
    const std::string password = ReadPassword();
    if (password.empty()) {
        std::cerr << "ulvo-server: the password is empty\n";
        return 1;
    }
    auto db = ulvo::server::OpenDatabase(settings.db, 1);
    // A SQLite file gets its schema here, so an account can be added before any other command has
    // run. A PostgreSQL schema is left as it is; the migrate command applies it.
    if (!ulvo::server::IsPostgresUrl(settings.db)) ulvo::server::SchemaMigrations::Apply(*db);
    const auto content = ulvo::server::GameContent::Installed(settings.assets);
    ulvo::server::AccountService service(*db, content, settings);
    if (!service.AddEmailAccount(email, password)) {
        std::cerr << "ulvo-server: " << email << " has an account already\n";
        return 1;
    }
    // Shows the address in its normalised form, which may differ from what was typed.
    std::cerr << "ulvo-server: added " << ulvo::server::AccountService::NormalisedEmail(email) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ulvo-server: the API server of Ulvo"};
    app.require_subcommand(1);
    ServerSettings settings;
    std::filesystem::path config = "ulvo-server.toml";
    app.add_option("--config", config, "Settings file, read when it exists")->capture_default_str();

    // The subcommands that take --db share this one field; only one of them runs per process.
    auto addDatabase = [&](CLI::App* command) {
        command->add_option("--db", settings.db, "A SQLite file, or postgres://USER@HOST/DB")->capture_default_str();
    };
    CLI::App* serve = app.add_subcommand("serve", "Serve the API");
    serve->add_option("--listen", settings.listen, "ADDRESS:PORT to listen on")->capture_default_str();
    addDatabase(serve);
    serve->add_option("--cert", settings.cert, "TLS certificate (PEM)");
    serve->add_option("--key", settings.key, "TLS private key (PEM)");
    serve->add_flag("--insecure", settings.insecure, "Allow plain HTTP beyond loopback");
    serve->add_option("--assets", settings.assets, "The content folder (default: as the game finds it)");
    serve
        ->add_option("--cors-origin", settings.corsOrigins,
                     "An origin whose pages may call the API (repeatable; e.g. http://127.0.0.1:8080)")
        ->check([](const std::string& origin) {
            // For CLI11 an empty string means the value is accepted, and any other text is the
            // error shown to the user.
            return ulvo::server::CorsPolicy::ValidOrigin(origin) ? std::string()
                                                                 : std::string("not scheme://host[:port]");
        });
    serve->add_option("--threads", settings.threads, "Request threads and database connections")
        ->check(CLI::Range(1, 1024));

    CLI::App* migrate = app.add_subcommand("migrate", "Create or upgrade the database schema");
    addDatabase(migrate);

    CLI::App* user = app.add_subcommand("user", "Manage e-mail accounts");
    user->require_subcommand(1);
    CLI::App* userAdd = user->add_subcommand("add", "Add an account; the password comes from a prompt or stdin");
    std::string email;
    userAdd->add_option("EMAIL", email, "The account's e-mail")->required();
    addDatabase(userAdd);

    try {
        // The first pass is needed to learn --config, and it also reports usage errors before the
        // file is read.
        app.parse(argc, argv);
        // The settings file, then the command line again, so that what it gives wins.
        if (std::filesystem::exists(config)) {
            // Drops what the first pass stored. The options refer to the fields of this same
            // object, so it is assigned to, not replaced. With --db a.db on the command line and
            // b.db in the file, db goes from a.db to the default, then b.db, and the second parse
            // makes it a.db again.
            settings = ServerSettings{};
            settings.ReadToml(config);
            app.clear();
            app.parse(argc, argv);
        }
    } catch (const CLI::ParseError& e) {
        // A request for --help also arrives as a ParseError; exit prints the help and returns 0
        // for it, or prints the error and returns a nonzero status. ParseError is a std::exception
        // too, so its handler has to stand first.
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "ulvo-server: " << e.what() << "\n";
        return 1;
    }
    try {
        if (*serve) return Serve(settings);
        if (*migrate) return Migrate(settings);
        // One subcommand is required, and user requires its own, so what remains here is "user
        // add".
        return AddUser(settings, email);
    } catch (const std::exception& e) {
        std::cerr << "ulvo-server: " << e.what() << "\n";
        return 1;
    }
}
