// The desktop's embedded game API: the server library on 127.0.0.1, an ephemeral port.
#include "app/embedded_api.h"

#include "server/embedded_server.h"

namespace ulvo {
namespace {

// Owns the running server and forwards to it, so the API stays reachable for as long as the caller
// keeps this object.
class LoopbackApi final : public EmbeddedApi {
public:
    explicit LoopbackApi(std::unique_ptr<server::EmbeddedServer> server) : server_(std::move(server)) {}
    std::string BaseUrl() const override { return server_->BaseUrl(); }
    const server::DatabaseRepair& Repair() const override { return server_->Repair(); }

private:
    std::unique_ptr<server::EmbeddedServer> server_;
};

}  // namespace

// The client goes unused because requests reach this server over loopback like those to any other
// address.
std::unique_ptr<EmbeddedApi> EmbeddedApi::Start(HttpClient& /*http*/, const std::filesystem::path& dbFile,
                                                std::string* error, bool debugRewards) {
    auto server = server::EmbeddedServer::Start(dbFile, error, debugRewards);
    // The server's own Start was given error, so the reason is its to fill in.
    if (!server) return nullptr;
    return std::make_unique<LoopbackApi>(std::move(server));
}

}  // namespace ulvo
