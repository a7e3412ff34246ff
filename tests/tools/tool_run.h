// Runs a shell command line (the built ulvo-tool, openssl, ...) and collects its output and exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ulvo {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error

    // Runs command through the shell; errorsFile receives standard error on the way.
    static ToolRun Shell(const std::string& command, const std::filesystem::path& errorsFile) {
        ToolRun run;
        FILE* pipe = ::popen((command + " 2>'" + errorsFile.string() + "'").c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer{};
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            run.output.append(buffer.data(), n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errorsFile, std::ios::binary);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }
};

}  // namespace ulvo
