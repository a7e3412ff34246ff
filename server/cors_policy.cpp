/*
 * Decides by exact lookup in the allowed list which origins get cross-origin headers. Preflight
 * extends what AnswerHeaders gives, while ValidOrigin checks only an origin's form and never
 * consults the list.
 */
#include "server/cors_policy.h"

#include <algorithm>

namespace ulvo::server {
namespace {

// How long a browser may keep a preflight's answer, in seconds.
constexpr const char* PREFLIGHT_MAX_AGE = "600";

}  // namespace

bool CorsPolicy::ValidOrigin(std::string_view origin) {
    const bool scheme = origin.starts_with("https://") || origin.starts_with("http://");
    const size_t host = origin.find("://") + 3;
    // scheme://host[:port], nothing after: no path, no trailing slash, no spaces.
    return scheme && origin.size() > host && origin.find_first_of("/ \t\r\n", host) == std::string_view::npos;
}

bool CorsPolicy::Allowed(std::string_view origin) const {
    return !origin.empty() && std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

ApiHeaders CorsPolicy::AnswerHeaders(std::string_view origin) const {
    if (!Allowed(origin)) return {};
    // Vary tells caches that the answer depends on the Origin header, so one origin's copy is not
    // reused for another.
    return {{"Access-Control-Allow-Origin", std::string(origin)}, {"Vary", "Origin"}};
}

std::optional<ApiAnswer> CorsPolicy::Preflight(std::string_view origin) const {
    if (!Allowed(origin)) return std::nullopt;
    ApiAnswer answer{204, AnswerHeaders(origin), {}};
    answer.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST");
    answer.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
    answer.headers.emplace_back("Access-Control-Max-Age", PREFLIGHT_MAX_AGE);
    return answer;
}

}  // namespace ulvo::server
