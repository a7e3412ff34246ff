/*
 * Builds log lines from what a request sent and how it was answered. Request escapes the method
 * and target, then hands one formatted line to Write, which puts the UTC time before it and sends
 * it to standard error in a single call.
 */
#include "server/server_log.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace ulvo::server {
namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

// A message of nothing but whitespace becomes empty: find_last_not_of gives npos, and npos + 1
// wraps to 0.
void ServerLog::Write(std::string_view message) {
    // One line whatever the message: a library's (libpq's) may span several and end in a break.
    std::string line(message.substr(0, message.find_last_not_of(" \t\r\n") + 1));
    for (char& c : line) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    std::fputs(fmt::format("{} {}\n", UtcNow(), line).c_str(), stderr);
}

void ServerLog::Request(std::string_view method, std::string_view target, int status, double milliseconds) {
    constexpr size_t SHOWN = 200;
    const std::string path = target.size() > SHOWN ? Escaped(target.substr(0, SHOWN)) + "..." : Escaped(target);
    Write(fmt::format("{} {} {} {:.2f}ms", method.empty() ? "-" : Escaped(method), path.empty() ? "-" : path, status,
                      milliseconds));
}

std::string ServerLog::Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // A plain char may be signed; as unsigned, the byte 0xC3 compares above 0x7f and is
        // written %C3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

}  // namespace ulvo::server
