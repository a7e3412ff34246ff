// The API as one call: a request in, its answer out (the endpoint paths under "/api/v1/", their
// envelopes and status codes, rate limits), with no notion of how the request arrived. A caller in
// the same process (the browser build) calls it directly.
#pragma once

#include <memory>

#include "server/api_request.h"
#include "server/server_settings.h"

namespace ulvo::server {

class ApiRouter {
public:
    // Reads the content and opens the database (a SQLite file is created and migrated). Throws
    // std::runtime_error with the reason when any of it fails.
    explicit ApiRouter(ServerSettings settings);
    ~ApiRouter();
    ApiRouter(const ApiRouter&) = delete;
    ApiRouter& operator=(const ApiRouter&) = delete;

    // Answers one request. Never throws: whatever fails is an answer (a refused request its 4xx,
    // a database failure 503).
    ApiAnswer Handle(const ApiRequest& request);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ulvo::server
