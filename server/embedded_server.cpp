#include "server/embedded_server.h"

#include <chrono>
#include <stdexcept>

#include "server/api_server.h"

namespace ulvo::server {
namespace {

ServerSettings EmbeddedSettings(const std::filesystem::path& dbFile) {
    ServerSettings settings;
    settings.listen = "127.0.0.1:0";
    settings.db = dbFile.string();
    // One player: a few threads, no request log on the game's terminal, idle connections closed
    // soon so that stopping does not wait on them.
    settings.threads = 4;
    settings.logRequests = false;
    settings.keepAliveSeconds = 1;
    return settings;
}

}  // namespace

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(const std::filesystem::path& dbFile, std::string* error) {
    try {
        if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path());
        auto server = std::make_unique<ApiServer>(EmbeddedSettings(dbFile));
        const int port = server->Bind();
        return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(server), port));
    } catch (const std::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return nullptr;
    }
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<ApiServer> server, int port)
    : server_(std::move(server)), port_(port), serving_([this] {
          server_->Serve();
          finished_ = true;
      }) {
    // The port is bound already, so connections queue meanwhile; waiting here only makes sure
    // that the destructor's stop reaches a running server.
    while (!server_->Serving() && !finished_) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

EmbeddedServer::~EmbeddedServer() {
    server_->Stop();
    serving_.join();
}

std::string EmbeddedServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace ulvo::server
