// One `ulvo-server serve` of this build as a process of its own, on an ephemeral loopback port,
// its standard error captured: for the tests of the program and of the game against it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace ulvo::testing {

// One `ulvo-server serve` on an ephemeral loopback port, its standard error captured.
class ServerProcess {
public:
    // The program of this build.
    static inline const std::string PROGRAM = std::string(ULVO_BIN_DIR) + "/ulvo-server";

    // config: a ulvo-server.toml to read, none by default.
    explicit ServerProcess(const std::string& db, const std::string& config = "/nonexistent") {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> args = {PROGRAM,       "--config", config, "serve",     "--listen",
                                         "127.0.0.1:0", "--db",     db,     "--threads", "4"};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, PROGRAM.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start " + PROGRAM);
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        stderr_ = pipeEnds[0];
        const std::regex serving("serving http on port (\\d+)");
        std::smatch match;
        while (ReadSome(5000)) {
            if (std::regex_search(output_, match, serving)) {
                port_ = std::stoi(match[1]);
                return;
            }
        }
        throw std::runtime_error("ulvo-server did not start: " + output_);
    }
    ~ServerProcess() {
        if (pid_ > 0) Stop();
        close(stderr_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }

    // Stops it with SIGTERM; returns its exit status and keeps the rest of its output.
    int Stop() {
        kill(pid_, SIGTERM);
        while (ReadSome(5000)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return output_; }

private:
    bool ReadSome(int timeoutMs) {
        pollfd ready{stderr_, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(stderr_, buffer, sizeof buffer);
        if (got <= 0) return false;
        output_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int stderr_ = -1;
    int port_ = 0;
    std::string output_;
};

}  // namespace ulvo::testing
