// What every HttpClient shares, whatever carries its requests: the installed client, the address
// rules and the in-process routes.
#include <algorithm>
#include <charconv>

#include "platform/net/http_client.h"

namespace ulvo {
namespace {

// Not owned: Install only stores the pointer, and the browser client's destructor sets it back to
// null if that client is still the installed one.
HttpClient* g_installed = nullptr;

bool IsDecimalOctet(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without an error, so the end check is what turns
    // down "1x".
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() && value <= 255;
}

// A header name or value holding CR, LF or NUL would end its header line and could add another.
bool HeadersAreSingleLines(const std::vector<std::pair<std::string, std::string>>& headers) {
    // The explicit length keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    constexpr std::string_view LINE_ENDS("\r\n\0", 3);
    return std::none_of(headers.begin(), headers.end(), [&](const auto& header) {
        return header.first.find_first_of(LINE_ENDS) != std::string::npos ||
               header.second.find_first_of(LINE_ENDS) != std::string::npos;
    });
}

}  // namespace

HttpClient* HttpClient::Installed() { return g_installed; }

void HttpClient::Install(HttpClient* client) { g_installed = client; }

bool HttpClient::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    int octets = 0;
    for (std::string_view rest = host; !rest.empty(); ++octets) {
        const size_t dot = rest.find('.');
        if (!IsDecimalOctet(rest.substr(0, dot))) return false;
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        // A trailing dot would otherwise end the loop normally, and "127.0.0.1." would pass with
        // four octets.
        if (dot != std::string_view::npos && rest.empty()) return false;
    }
    // Short forms fail here: "127.0.1" has valid octets but only three.
    return octets == 4;
}

// Returns an empty string when the address may be used, otherwise the reason it may not.
std::string HttpClient::RefusalOf(std::string_view url) {
    std::string scheme, host;
    if (!SchemeAndHost(url, scheme, host)) return "the address " + std::string(url) + " is not a valid URL";
    if (scheme == "https") return {};
    if (scheme == "http" && IsLoopbackHost(host)) return {};
    if (scheme == "http")
        return "plain http to " + host + " is refused: only loopback addresses may go without TLS; use https";
    return "the scheme " + scheme + " is not supported; use https";
}

std::string HttpClient::RefusalOfRequest(const HttpRequest& request) {
    std::string refusal = RefusalOf(request.url);
    if (refusal.empty() && !HeadersAreSingleLines(request.headers))
        refusal = "a header of the request holds a line break or a NUL; nothing is sent";
    return refusal;
}

void HttpClient::RouteInProcess(std::string base, InProcessHandler handler) {
    inProcessBase_ = std::move(base);
    // Tests the member because base has been moved from. An empty base removes the route; as a
    // prefix it would match every URL.
    inProcess_ = inProcessBase_.empty() ? InProcessHandler{} : std::move(handler);
}

std::optional<HttpResult> HttpClient::AnswerWithoutSending(const HttpRequest& request) const {
    // The route comes first, so the address and header rules don't apply to requests the handler
    // answers.
    if (inProcess_ && request.url.starts_with(inProcessBase_)) return inProcess_(request);
    std::string refusal = RefusalOfRequest(request);
    // No value tells Send to start a real transfer.
    if (refusal.empty()) return std::nullopt;
    // ok stays false and status 0, as for any request that got no answer.
    HttpResult refused;
    refused.error = std::move(refusal);
    return refused;
}

}  // namespace ulvo
