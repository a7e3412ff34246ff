// The server's log on standard error: one line per event, each written whole, so that lines of
// several threads never mix. What a client sent is escaped before it is written.
#pragma once

#include <string>
#include <string_view>

namespace ulvo::server {

class ServerLog {
public:
    // "TIME message" with the UTC time of now, on one line (breaks in message become spaces).
    static void Write(std::string_view message);
    // One request: method, path (its first 200 bytes), status and how long it took from its first
    // byte to its answer; "-" for what could not be read. Never a header, a token or a body.
    static void Request(std::string_view method, std::string_view target, int status, double milliseconds);
    // text with the space and every byte outside printable ASCII as %XX: a path holding a line
    // break or a terminal's escape cannot forge or garble a line. Paths are logged as sent, their
    // own %XX not decoded.
    static std::string Escaped(std::string_view text);
};

}  // namespace ulvo::server
