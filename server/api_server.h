// ulvo-server's serving part: the API (api_router.h) behind its HTTP(S) transport
// (http_server.h), on the address, database and limits of the settings.
#pragma once

#include <memory>
#include <string>

#include "server/server_settings.h"

namespace ulvo::server {

class ApiServer {
public:
    // Reads the content, opens the database and checks its schema (a SQLite file is created and
    // migrated; PostgreSQL must have been migrated with `ulvo-server migrate`, and while it cannot
    // be reached the server answers 503 and keeps trying). Throws std::runtime_error with the
    // reason when any of it fails, or when plain HTTP would listen beyond loopback without
    // insecure.
    explicit ApiServer(ServerSettings settings);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening address; returns the port (the one picked when the setting's is 0).
    // Throws std::runtime_error when the address cannot be bound.
    int Bind();
    // Serves until Stop, or until the database turns out unusable for good (Failure); call after
    // Bind.
    void Serve();
    // True while Serve accepts connections.
    bool Serving() const;
    // Makes Serve return once the requests in flight have been answered (a few seconds at most);
    // callable from any thread.
    void Stop();
    // Why serving ended by itself (the database's schema is not this server's), or "".
    std::string Failure() const;

    // True for a loopback address (127.0.0.0/8, ::1), or a name whose every address is one.
    static bool IsLoopback(const std::string& host);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ulvo::server
