// One client connection of the HTTP layer (plain or TLS): it reads each request under the limits,
// hands it to the handler on a worker thread and writes the answer back, so that a connection
// holds a thread only while its request is being answered, never while its client is idle or slow.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/api_request.h"

namespace ulvo::server {

struct HttpLimits {
    std::chrono::seconds keepAlive{5};  // a connection waiting for its next request is closed after this
    std::chrono::seconds request{10};   // from a request's first byte, its headers and body must arrive within this
    size_t headerBytes = 16 * 1024;     // the request line and the header fields together
    size_t bodyBytes = 16 * 1024;       // the body as decoded, whatever its transfer encoding
    bool logRequests = true;            // one line per answered request on standard error
};

class HttpSession;

// What sessions need of their server, which outlives them.
class HttpSessionHost {
public:
    virtual ~HttpSessionHost() = default;
    virtual const HttpLimits& Limits() const = 0;
    // True once the server is stopping: no further request is read.
    virtual bool Stopping() const = 0;
    virtual boost::asio::thread_pool& Workers() = 0;
    // The answer to a request (on a worker thread).
    virtual ApiAnswer Handle(const ApiRequest& request) = 0;
    // The answer to a request refused before it could be read whole (400, 413, 414).
    virtual ApiAnswer Refusal(int status) = 0;
    // A session has closed its connection (on its own thread, once).
    virtual void Closed(HttpSession& session) = 0;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    virtual ~HttpSession() = default;
    // Begins reading (on the socket's executor, as every call here).
    virtual void Start() = 0;
    // The server is stopping: closes the connection now unless a request is being answered, in
    // which case it closes once the answer is written.
    virtual void Drain() = 0;
    // The client's address.
    virtual const std::string& Peer() const = 0;
};

// A session over socket; TLS when tls is given.
std::shared_ptr<HttpSession> MakeHttpSession(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls,
                                             HttpSessionHost& host, std::string peer);

}  // namespace ulvo::server
