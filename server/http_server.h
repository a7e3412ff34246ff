// The API's HTTP(S) transport, event-driven (Boost.Beast over Asio): a few I/O threads wait on
// every connection at once and a pool of workers runs the requests, so that an idle, slow or
// silent client costs a socket and a little memory, never a thread. Connections are bounded in
// all and per client address, every request must arrive whole within a deadline, idle ones are
// closed after the keep-alive time, and Stop drains within a few seconds.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/api_request.h"
#include "server/http_session.h"

namespace ulvo::server {

class HttpServer {
public:
    struct Options {
        HttpLimits limits;
        int workers = 16;   // threads that run the handler
        int ioThreads = 1;  // threads that read and write the connections
        int maxConnections = 10'000;
        int maxConnectionsPerAddress = 256;  // 0: no bound per address
        std::filesystem::path cert;          // TLS with this certificate and key (PEM) when given
        std::filesystem::path key;
    };
    // The answer to a request; called on a worker thread, any number at once; must not throw.
    using Handler = std::function<ApiAnswer(const ApiRequest&)>;
    // The answer to a request refused before it was read whole (400, 413 or 414).
    using Refuser = std::function<ApiAnswer(int status)>;

    // Throws std::runtime_error when the certificate or key cannot be used.
    HttpServer(Options options, Handler handler, Refuser refuser);
    // After Serve has returned.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host (an address, or a name: its first address) and port; returns the port, the
    // one picked when port is 0. Throws std::runtime_error when it cannot.
    int Bind(const std::string& host, int port);
    // Serves on the calling thread and the I/O threads until Stop has drained; call after Bind.
    void Serve();
    // True while Serve runs.
    bool Serving() const;
    // Takes no new connection, closes those between requests, lets the requests in flight be
    // answered and closes the rest after a few seconds; Serve then returns. Any thread, any time.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ulvo::server
