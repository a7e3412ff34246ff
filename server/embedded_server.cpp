#include "server/embedded_server.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "server/api_server.h"

namespace ulvo::server {
namespace {

ServerSettings EmbeddedSettings(const std::filesystem::path& dbFile, bool debugRewards) {
    ServerSettings settings;
    settings.debugRewards = debugRewards;
    // The player's own save file and this server are on one machine: a record switched to the
    // server is taken over.
    settings.acceptImports = true;
    settings.listen = "127.0.0.1:0";
    settings.db = dbFile.string();
    // One player: a few threads, no request log on the game's terminal, idle connections closed
    // soon so that stopping does not wait on them.
    settings.threads = 4;
    settings.logRequests = false;
    settings.keepAliveSeconds = 1;
    return settings;
}

// A file that is there but is no SQLite database at all (damaged, or something else saved under
// its name) would keep the game from ever logging in: it is kept aside as ".bad" and the server
// starts on a fresh one. A real database is never moved, whatever else fails with it.
void KeepAsideWhenNotADatabase(const std::filesystem::path& dbFile) {
    static constexpr char HEADER[] = "SQLite format 3";  // the 16-byte header, its NUL included
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dbFile, ec) || std::filesystem::file_size(dbFile, ec) == 0) return;
    char header[sizeof HEADER] = {};
    std::ifstream(dbFile, std::ios::binary).read(header, sizeof header);
    if (std::equal(header, header + sizeof header, HEADER)) return;
    std::filesystem::path bad = dbFile;
    bad += ".bad";
    std::filesystem::rename(dbFile, bad, ec);
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path side = dbFile;
        side += companion;
        std::filesystem::remove(side, ec);
    }
}

}  // namespace

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(const std::filesystem::path& dbFile, std::string* error,
                                                      bool debugRewards) {
    try {
        if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path());
        KeepAsideWhenNotADatabase(dbFile);
        auto server = std::make_unique<ApiServer>(EmbeddedSettings(dbFile, debugRewards));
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
