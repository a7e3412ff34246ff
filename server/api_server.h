// The HTTP(S) front of the server: the endpoint paths under "/api/v1/", their envelopes and
// status codes, rate limits and the request log.
#pragma once

#include <memory>
#include <string>

#include "server/server_settings.h"

namespace ulvo::server {

class ApiServer {
public:
    // Reads the content, opens the database and checks its schema (a SQLite file is created and
    // migrated; PostgreSQL must have been migrated with `ulvo-server migrate`). Throws
    // std::runtime_error with the reason when any of it fails, or when plain HTTP would listen
    // beyond loopback without insecure.
    explicit ApiServer(ServerSettings settings);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening address; returns the port (the one picked when the setting's is 0).
    // Throws std::runtime_error when the address cannot be bound.
    int Bind();
    // Serves until Stop; call after Bind.
    void Serve();
    // True once Serve accepts connections.
    bool Serving() const;
    // Makes Serve return once the requests in flight have ended; callable from any thread.
    void Stop();

    static bool IsLoopback(const std::string& host);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ulvo::server
