// One request to the API and its answer, whatever carries them: the HTTP layer (http_server.h)
// reads the one from a connection and writes the other back, and a caller in the same process
// (the browser build) passes them to ApiRouter::Handle directly.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulvo::server {

// Header fields as (name, value), names as sent.
using ApiHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first field of that name (ASCII case ignored), or "" when there is none.
std::string_view HeaderValue(const ApiHeaders& headers, std::string_view name);

struct ApiRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // the path as sent, query included: "/api/v1/profile"
    ApiHeaders headers;
    std::string body;
    std::string peer;  // the client's address, keying its rate limit; "" in-process
};

struct ApiAnswer {
    int status = 200;
    ApiHeaders headers;  // Content-Type among them
    std::string body;
};

}  // namespace ulvo::server
