// RestManager: how a request reaches the server and its outcome comes back to the task.
#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "numbers/big_integer.h"
#include "persistence/credential_store.h"
#include "persistence/preference_keys.h"
#include "persistence/rest_manager.h"
#include "platform/core/state_dump.h"
#include "platform/net/http_client.h"
#include "protocol/api_names.h"
#include "util/l_logger.h"

namespace ulvo {

// Sends one HTTP request on behalf of a task and suspends that task until the outcome has arrived.
// Exchange builds the address, headers and body, then looks once per frame at a reply slot it
// shares with the client's callback. Callers pass the outcome to Reached to tell an answer that
// settles a request from a failure worth another try. The number of requests under way is shown in
// the state dump from Awake to OnDestroy.
void RestManager::Awake() {
    SceneSingleton<RestManager>::Store(this);
    Handle<RestManager> self = this;
    StateDump::AddSection("requestsInFlight", [self] {
        const RestManager* rest = self.Get();
        return nlohmann::json(rest ? rest->requestsInFlight_ : 0);
    });
}

void RestManager::OnDestroy() { StateDump::RemoveSection("requestsInFlight"); }

// A refusal such as 404 counts as reached, so RunSync drops that transaction instead of repeating
// it; 0, 401, 408, 429 and 503 do not.
bool RestManager::Reached(const HttpResult& result) {
    const int64_t status = result.status;
    return status > 0 && status < 500 && status != 401 && status != 408 && status != 429;
}

Task RestManager::Exchange(std::string method, std::string path, bool authorised, std::optional<std::string> body,
                           HttpResult& result) {
    HttpClient* client = HttpClient::Installed();
    // Status 0 makes Reached false, so a sync keeps its transaction for later.
    if (!client || apiBase.empty()) {
        result = HttpResult{false, 0, {}, client ? "no game server is running" : "no HTTP client is running"};
        co_return;
    }
    HttpRequest request;
    request.method = std::move(method);
    request.url = apiBase + api_path::PREFIX + path;
    request.headers.emplace_back("Accept", api_header::JSON_MEDIA_TYPE);
    if (authorised)
        request.headers.emplace_back(
            api_header::AUTHORIZATION,
            api_header::BEARER + CredentialStore::GetString(CredentialServer(), PreferenceKeys::TOKEN));
    if (body) request.headers.emplace_back("Content-Type", api_header::JSON_MEDIA_TYPE);
    request.body = std::move(body);
    // The callback only fills the reply: the task, resumed on a later frame, acts on it.
    auto reply = std::make_shared<std::optional<HttpResult>>();
    // The callback co-owns the slot, so an outcome that comes after the task is gone still writes
    // to live memory.
    client->Send(std::move(request), [reply](const HttpResult& outcome) { *reply = outcome; });
    ++requestsInFlight_;
    // Counts down on every way out, also when the suspended task is destroyed; the handle covers a
    // manager gone by then.
    struct InFlight {
        Handle<RestManager> rest;
        ~InFlight() {
            if (RestManager* r = rest.Get()) --r->requestsInFlight_;
        }
    } counted{this};
    while (!*reply) co_await NextFrame{};
    result = std::move(**reply);
}

int32_t RestManager::AsBodyInt(const std::string& decimal, std::string_view what) {
    const std::optional<BigInteger> amount = BigInteger::TryParse(decimal);
    if (!amount) {
        LLogger::D(fmt::format("The {} \"{}\" is not a decimal amount; 0 is sent", what, decimal));
        return 0;
    }
    // Clamped before narrowing: "3000000000" becomes 2147483647 instead of wrapping.
    const BigInteger clamped = std::clamp(*amount, BigInteger(INT32_MIN), BigInteger(INT32_MAX));
    if (clamped != *amount)
        LLogger::D(fmt::format("The {} {} do not fit 32 bits; {} is sent", what, decimal, clamped.ToString()));
    return static_cast<int32_t>(clamped.ToInt64());
}

}  // namespace ulvo
