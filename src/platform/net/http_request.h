// One HTTP exchange as the game sees it: what is sent and what came back.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ulvo {

struct HttpRequest {
    std::string method = "GET";                                // GET, POST, ...
    std::string url;                                           // absolute; https, or http to a loopback address only
    std::vector<std::pair<std::string, std::string>> headers;  // name, value; never logged
    std::optional<std::string> body;                           // sent as is when present
};

// The outcome of a request: a success carries a 2xx status and the body; a failure carries the
// HTTP status of the answer (0 when none came: refused address, connection error, time-out) and
// a one-line reason.
struct HttpResult {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

}  // namespace ulvo
