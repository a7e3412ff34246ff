#include "server/api_server.h"

#include <netdb.h>
#include <sched.h>

#include <boost/asio/ip/address.hpp>
#include <mutex>
#include <stdexcept>

#include "server/api_router.h"
#include "server/http_server.h"
#include "server/password_hash.h"

namespace ulvo::server {
namespace {

constexpr size_t MAX_HEADER_BYTES = 16 * 1024;
constexpr size_t MAX_BODY_BYTES = 16 * 1024;

// The cores this process may run on (taskset narrows them).
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

HttpServer::Options HttpOptions(const ServerSettings& settings) {
    HttpServer::Options options;
    options.limits.keepAlive = std::chrono::seconds(settings.keepAliveSeconds);
    options.limits.request = std::chrono::seconds(settings.requestSeconds);
    options.limits.headerBytes = MAX_HEADER_BYTES;
    options.limits.bodyBytes = MAX_BODY_BYTES;
    options.limits.logRequests = settings.logRequests;
    options.workers = settings.threads;
    // Reading and writing are cheap next to running a request: one I/O thread per four cores.
    options.ioThreads = std::clamp(UsableCores() / 4, 1, 4);
    options.maxConnections = settings.maxConnections;
    options.maxConnectionsPerAddress = settings.maxConnectionsPerAddress;
    options.cert = settings.cert;
    options.key = settings.key;
    return options;
}

bool IsLoopbackAddress(const boost::asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).is_loopback();
    }
    return address.is_loopback();
}

}  // namespace

class ApiServer::Impl {
public:
    explicit Impl(ServerSettings settings) : settings_(std::move(settings)) {
        const auto [host, port] = settings_.HostAndPort();
        if (!settings_.UsesTls() && !settings_.insecure && !IsLoopback(host)) {
            throw std::runtime_error("plain HTTP is served on loopback only: give --cert and --key, or --insecure");
        }
        PasswordHash::SetSlots(settings_.passwordHashSlots);
        http_ = std::make_unique<HttpServer>(
            HttpOptions(settings_), [this](const ApiRequest& request) { return router_->Handle(request); },
            [](int status) { return ApiRouter::Refusal(status); });
        router_ = std::make_unique<ApiRouter>(settings_, [this](const std::string& reason) { Fail(reason); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex_);
            alive_ = false;
        }
        // The transport first: its workers may be answering a request through the router.
        http_.reset();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int Bind() {
        const auto [host, port] = settings_.HostAndPort();
        return http_->Bind(host, port);
    }
    void Serve() { http_->Serve(); }
    bool Serving() const { return http_->Serving(); }
    void Stop() { http_->Stop(); }
    std::string Failure() const {
        std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    // From the router's waiting thread.
    void Fail(const std::string& reason) {
        std::lock_guard lock(mutex_);
        failure_ = reason;
        if (alive_) http_->Stop();
    }

    ServerSettings settings_;
    std::unique_ptr<ApiRouter> router_;
    std::unique_ptr<HttpServer> http_;
    mutable std::mutex mutex_;
    bool alive_ = true;
    std::string failure_;
};

ApiServer::ApiServer(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
ApiServer::~ApiServer() = default;

int ApiServer::Bind() { return impl_->Bind(); }
void ApiServer::Serve() { impl_->Serve(); }
void ApiServer::Stop() { impl_->Stop(); }
bool ApiServer::Serving() const { return impl_->Serving(); }
std::string ApiServer::Failure() const { return impl_->Failure(); }

bool ApiServer::IsLoopback(const std::string& host) {
    boost::system::error_code notAnAddress;
    const auto address = boost::asio::ip::make_address(host, notAnAddress);
    if (!notAnAddress) return IsLoopbackAddress(address);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
    bool loopback = found != nullptr;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        boost::system::error_code unreadable;
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0 ||
            !IsLoopbackAddress(boost::asio::ip::make_address(text, unreadable)) || unreadable) {
            loopback = false;
        }
    }
    freeaddrinfo(found);
    return loopback;
}

}  // namespace ulvo::server
