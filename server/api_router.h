// The API as one call: a request in, its answer out (the endpoint paths under "/api/v1/", their
// envelopes and status codes, rate limits), with no notion of how the request arrived. The HTTP
// layer calls it for each request it reads; a caller in the same process may call it directly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/account_service.h"
#include "server/api_request.h"
#include "server/cors_policy.h"
#include "server/database.h"
#include "server/game_content.h"
#include "server/rate_limiter.h"
#include "server/server_settings.h"

namespace ulvo::server {

class ApiRouter {
public:
    // Called, from a background thread, when the database turned out unusable for good.
    using FatalHandler = std::function<void(const std::string& reason)>;

    // Reads the content and opens the database: a SQLite file is created and migrated;
    // PostgreSQL must have been migrated with `ulvo-server migrate`. Throws std::runtime_error
    // with the reason when any of it fails, except while no PostgreSQL server that takes writes
    // can be reached: then requests are answered 503 and a background thread tries again every
    // half second until one can, calling onFatal should its schema be the wrong one.
    ApiRouter(ServerSettings settings, FatalHandler onFatal = {});
    ~ApiRouter();
    ApiRouter(const ApiRouter&) = delete;
    ApiRouter& operator=(const ApiRouter&) = delete;

    // Answers one request; from any thread, any number at once. Never throws: whatever fails is
    // an answer (a refused request its 4xx, a database failure 503).
    ApiAnswer Handle(const ApiRequest& request);

    // The answer to a request that could not be read whole: 400 malformed, 413 a body above the
    // bound, 414 a path too long.
    static ApiAnswer Refusal(int status);

    // True once the database can be used.
    bool Ready() const { return ready_; }

private:
    struct Call;
    using Endpoint = std::function<nlohmann::ordered_json(const Call&)>;
    struct Route {
        const char* method;
        std::string path;  // after "/api/v1/"; "artifacts/" routes take the id that follows
        bool authenticated;
        Endpoint endpoint;
    };

    // Handle without the cross-origin part: the route's answer, or the refusal.
    ApiAnswer Dispatch(const ApiRequest& request);
    void AddRoutes();
    void Add(const char* method, const char* path, bool authenticated, Endpoint endpoint);
    const Route* Find(std::string_view path, int64_t* artifactId) const;
    ApiAnswer Run(const Route& route, const ApiRequest& request, int64_t artifactId);
    // Whether the token would be accepted by the route, for a refused body: 401 comes first.
    bool TokenAccepted(const Route& route, const BearerValue& token);

    // Checks the schema (migrating SQLite); false while the database cannot be reached.
    bool TryPrepare(std::string* reason);
    // Tries again every half second until the database can be used; lastReason is why it could
    // not be, so far.
    void WaitForDatabase(std::string lastReason);

    ServerSettings settings_;
    FatalHandler onFatal_;
    GameContent content_;
    std::unique_ptr<Database> db_;
    AccountService service_;
    RateLimiter perAddress_;
    RateLimiter perToken_;
    std::vector<Route> routes_;
    CorsPolicy cors_;
    std::atomic<bool> ready_{false};
    // The waiting thread, and what wakes it early when the router goes.
    std::mutex waiting_;
    std::condition_variable wake_;
    bool stopWaiting_ = false;
    std::thread waiter_;
};

}  // namespace ulvo::server
