/*
 * Accepts connections, spreads them over a few I/O contexts and keeps each session registered
 * until it closes. Each context is run by one thread, the first by the caller of Serve, so a
 * context's sessions need no lock; work from another thread is posted to it. Accepting and the
 * timers belong to the first context. The order is Bind, Serve, Stop from any thread, and
 * destruction once Serve has returned. Stop ends accepting, asks each session to drain and drops
 * the work guards, so the threads finish when their connections have, or when the drain time runs
 * out.
 */
#include "server/http_server.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/connection_limits.h"

namespace ulvo::server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

// How long Stop lets the requests in flight finish before it closes their connections.
constexpr auto DRAIN = std::chrono::seconds(3);
// How long accepting pauses when the process has no file descriptor left.
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(50);

// The I/O context whose thread is running here, for the sessions' registry.
thread_local size_t currentContext = 0;

// An IPv6 socket can report an IPv4 client as a mapped address. Unwrapping it gives the client one
// spelling, so the bound per address counts it as one.
std::string PeerOf(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

// Neither file given means plain HTTP, and only one is an error. Failures of Asio are rethrown
// with both paths, as its own message need not name them.
std::optional<asio::ssl::context> MakeTls(const HttpServer::Options& options) {
    if (options.cert.empty() && options.key.empty()) return std::nullopt;
    if (options.cert.empty() || options.key.empty()) throw std::runtime_error("TLS needs both --cert and --key");
    try {
        asio::ssl::context tls(asio::ssl::context::tls_server);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                        asio::ssl::context::single_dh_use);
        tls.use_certificate_chain_file(options.cert.string());
        tls.use_private_key_file(options.key.string(), asio::ssl::context::pem);
        return tls;
    } catch (const boost::system::system_error&) {
        throw std::runtime_error("cannot use the certificate " + options.cert.string() + " and key " +
                                 options.key.string());
    }
}

}  // namespace

class HttpServer::Impl final : public HttpSessionHost {
public:
    Impl(Options options, Handler handler, Refuser refuser)
        : options_(std::move(options)),
          handler_(std::move(handler)),
          refuser_(std::move(refuser)),
          tls_(MakeTls(options_)),
          limits_(options_.maxConnections, options_.maxConnectionsPerAddress),
          contexts_(MakeContexts(std::max(1, options_.ioThreads))),
          acceptor_(*contexts_.front()),
          drainTimer_(*contexts_.front()),
          pauseTimer_(*contexts_.front()),
          sessions_(contexts_.size()),
          workers_(static_cast<size_t>(std::max(1, options_.workers))) {
        // Without a guard, run() would return as soon as a context had nothing to do, for instance
        // before its first connection.
        for (auto& context : contexts_) guards_.emplace_back(context->get_executor());
    }

    // Waits for requests still on the workers after a drain that ran out of time; they use
    // handler_ and other members, which are destroyed only after this body.
    ~Impl() override { workers_.join(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int Bind(const std::string& host, int port) {
        try {
            tcp::endpoint endpoint;
            // The error code only tells an address from a name: a host that does not parse goes to
            // the resolver.
            boost::system::error_code notAnAddress;
            const asio::ip::address address = asio::ip::make_address(host, notAnAddress);
            if (!notAnAddress) {
                endpoint = {address, static_cast<unsigned short>(port)};
            } else {
                tcp::resolver resolver(*contexts_.front());
                endpoint = resolver.resolve(host, std::to_string(port))->endpoint();
            }
            acceptor_.open(endpoint.protocol());
            acceptor_.set_option(asio::socket_base::reuse_address(true));
            acceptor_.bind(endpoint);
            acceptor_.listen(asio::socket_base::max_listen_connections);
            // Asked of the socket, because with port 0 the system has picked the number.
            return acceptor_.local_endpoint().port();
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + error.what());
        }
    }

    // With three contexts this starts two threads and runs the first context on the caller's. If
    // Stop came earlier, nothing is accepted and the guards are gone, so the contexts run what
    // Stop posted and return.
    void Serve() {
        serving_ = true;
        if (!stopping_) Accept();
        std::vector<std::thread> threads;
        for (size_t k = 1; k < contexts_.size(); ++k) {
            threads.emplace_back([this, k] {
                // Must be set before run(): Closed uses it to find the registry a session is in.
                currentContext = k;
                contexts_[k]->run();
            });
        }
        currentContext = 0;
        contexts_.front()->run();
        for (auto& thread : threads) thread.join();
        serving_ = false;
    }

    bool Serving() const { return serving_; }

    void Stop() {
        // Only the first call acts. The flag is set before anything is posted, so accepts that
        // complete from here on see it.
        if (stopping_.exchange(true)) return;
        asio::post(*contexts_.front(), [this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            pauseTimer_.cancel();
            // With nothing open there is nobody left to cancel the timer, and waiting on it would
            // hold Serve for the whole drain time.
            if (limits_.Open() == 0) return;
            drainTimer_.expires_after(DRAIN);
            drainTimer_.async_wait([this](const boost::system::error_code& error) {
                if (error) return;  // everything closed in time
                for (auto& context : contexts_) context->stop();
            });
        });
        for (size_t k = 0; k < contexts_.size(); ++k) {
            asio::post(*contexts_[k], [this, k] {
                // A copy: a session that closes leaves the registry.
                std::vector<std::shared_ptr<HttpSession>> open;
                for (const auto& [raw, session] : sessions_[k]) open.push_back(session);
                for (const auto& session : open) session->Drain();
            });
        }
        // Comes after the posts above: a context that lost its guard earlier could return from
        // run() and leave them undone.
        std::lock_guard lock(guardsMutex_);
        guards_.clear();  // the I/O threads end once their last connection has
    }

    // HttpSessionHost
    const HttpLimits& Limits() const override { return options_.limits; }
    bool Stopping() const override { return stopping_; }
    asio::thread_pool& Workers() override { return workers_; }
    // An exception that left a worker thread would end the process, so it becomes a bare 500.
    ApiAnswer Handle(const ApiRequest& request) override {
        try {
            return handler_(request);
        } catch (...) {
            ApiAnswer failed;
            failed.status = 500;
            return failed;
        }
    }
    ApiAnswer Refusal(int status) override { return refuser_(status); }
    // Must run on the session's own I/O thread, since currentContext picks the registry. The
    // release comes before the check so that the last session to close sees zero and cancels the
    // drain timer.
    void Closed(HttpSession& session) override {
        limits_.Release(session.Peer());
        // The caller holds its own reference, so erasing this one does not end it.
        sessions_[currentContext].erase(&session);
        if (stopping_ && limits_.Open() == 0) asio::post(*contexts_.front(), [this] { drainTimer_.cancel(); });
    }

private:
    static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
        std::vector<std::unique_ptr<asio::io_context>> contexts;
        // The hint 1 tells Asio that a single thread runs the context.
        for (int i = 0; i < count; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
        return contexts;
    }

    // Each connection goes to the next I/O context in turn and stays on its thread.
    void Accept() {
        // Three contexts are used as 0, 1, 2, 0 and so on. The socket belongs to context k, but
        // the completion runs on the acceptor's, so accepts never overlap.
        const size_t k = nextContext_++ % contexts_.size();
        acceptor_.async_accept(*contexts_[k], [this, k](const boost::system::error_code& error, tcp::socket socket) {
            if (stopping_ || error == asio::error::operation_aborted) return;
            if (error) {
                // Out of file descriptors, most likely: wait for some to close rather than spin.
                pauseTimer_.expires_after(ACCEPT_PAUSE);
                // stopping_ is checked as well, because a timer that has already expired can no
                // longer be cancelled.
                pauseTimer_.async_wait([this](const boost::system::error_code& cancelled) {
                    if (!cancelled && !stopping_) Accept();
                });
                return;
            }
            Admit(std::move(socket), k);
            Accept();
        });
    }

    // A connection past a bound is closed at once (the socket goes out of scope).
    void Admit(tcp::socket socket, size_t k) {
        boost::system::error_code error;
        const tcp::endpoint remote = socket.remote_endpoint(error);
        // The client may have gone already. Leaving here is right because nothing has been counted
        // yet; after limits_.Admit, Closed has to give the place back.
        if (error) return;
        std::string peer = PeerOf(remote.address());
        if (!limits_.Admit(peer)) return;
        socket.set_option(tcp::no_delay(true), error);
        auto session = MakeHttpSession(std::move(socket), tls_ ? &*tls_ : nullptr, *this, std::move(peer));
        // Registered before Start, so that a session closing early finds its entry to erase.
        // Stop's sweep may have run before this task, hence the check afterwards.
        asio::post(*contexts_[k], [this, k, session] {
            sessions_[k].emplace(session.get(), session);
            session->Start();
            if (stopping_) session->Drain();
        });
    }

    const Options options_;
    const Handler handler_;
    const Refuser refuser_;
    // Empty for plain HTTP. Sessions get a pointer to it, so it stands before contexts_ and is
    // destroyed after them.
    std::optional<asio::ssl::context> tls_;
    ConnectionLimits limits_;
    // Destroyed after everything below that holds sockets or timers on them.
    std::vector<std::unique_ptr<asio::io_context>> contexts_;
    std::mutex guardsMutex_;
    std::vector<WorkGuard> guards_;
    tcp::acceptor acceptor_;
    asio::steady_timer drainTimer_;
    asio::steady_timer pauseTimer_;
    // The open sessions of each I/O context, touched only by its thread.
    std::vector<std::unordered_map<HttpSession*, std::shared_ptr<HttpSession>>> sessions_;
    asio::thread_pool workers_;
    // Never reset, so a stopped server cannot serve again.
    std::atomic<bool> stopping_{false};
    std::atomic<bool> serving_{false};
    // Needs no atomic: Accept runs only on the first context's thread.
    size_t nextContext_ = 0;
};

HttpServer::HttpServer(Options options, Handler handler, Refuser refuser)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler), std::move(refuser))) {}
// Defined here because unique_ptr can delete Impl only where the class is complete.
HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) { return impl_->Bind(host, port); }
void HttpServer::Serve() { impl_->Serve(); }
bool HttpServer::Serving() const { return impl_->Serving(); }
void HttpServer::Stop() { impl_->Stop(); }

}  // namespace ulvo::server
