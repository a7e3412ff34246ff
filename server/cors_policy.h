// Cross-origin requests from the browser build: a page served from another origin (a web host
// of the game) may call this server only when its origin is among the allowed ones. Off (no origin
// allowed) unless the cors_origins setting names some.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/api_request.h"

namespace ulvo::server {

class CorsPolicy {
public:
    // Origins as a browser sends them ("https://game.example", "http://127.0.0.1:8080"), compared
    // whole and exactly; there is no wildcard.
    explicit CorsPolicy(std::vector<std::string> allowedOrigins) : allowed_(std::move(allowedOrigins)) {}

    // The headers that let the page of origin read an answer; none for another origin (or none
    // sent: a request that is not cross-origin).
    ApiHeaders AnswerHeaders(std::string_view origin) const;
    // The answer to a preflight (OPTIONS) from origin: 204 with the methods and headers the API
    // takes; nothing when origin may not call, and the request is then answered as any other.
    std::optional<ApiAnswer> Preflight(std::string_view origin) const;

    static bool ValidOrigin(std::string_view origin);

private:
    bool Allowed(std::string_view origin) const;

    std::vector<std::string> allowed_;
};

}  // namespace ulvo::server
