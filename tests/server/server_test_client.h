// A running API server for a test and a small client for it: JSON in, status and JSON out.
// The database is a fresh SQLite file, or the PostgreSQL of ULVO_TEST_DB_URL when that is set.
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/api_server.h"
#include "server/server_settings.h"

namespace ulvo::testing {

using json = nlohmann::ordered_json;

// Status 0 with a null body means that no HTTP answer arrived at all.
struct Answer {
    int status = 0;
    json body;
};

// ULVO_TEST_DB_URL, or a new SQLite file under a private folder.
inline std::string TestDatabaseUrl(const std::filesystem::path& folder) {
    // A variable that is set but empty counts as unset.
    if (const char* url = std::getenv("ULVO_TEST_DB_URL"); url != nullptr && *url != '\0') return url;
    return (folder / "server.db").string();
}

inline std::filesystem::path PrivateFolder(const std::string& name) {
    // std::rand is not seeded here, so separate processes may draw the same numbers; the process
    // id keeps their folders apart, and the random part separates folders within one process.
    auto folder = std::filesystem::temp_directory_path() /
                  ("ulvo_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    return folder;
}

class ApiClient {
public:
    explicit ApiClient(int port) : http_("127.0.0.1", port) {}

    // Anything but GET is sent as a POST, and a GET drops the body. An empty token leaves out the
    // Authorization header.
    Answer Send(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        const std::string url = "/api/v1/" + path;
        auto result = method == "GET" ? http_.Get(url, headers) : http_.Post(url, headers, body, "application/json");
        if (!result) return {0, nullptr};
        // With exceptions turned off, a body that is not JSON gives a discarded value, so a test
        // can still check the status.
        return {result->status, json::parse(result->body, nullptr, false)};
    }
    Answer Get(const std::string& path, const std::string& token = "") { return Send("GET", path, "", token); }
    Answer Post(const std::string& path, const json& body, const std::string& token = "") {
        return Send("POST", path, body.dump(), token);
    }

    // A new guest's token.
    std::string Guest() { return Post("auth/login", {{"type", "guest"}}).body["data"]["profile"]["token"]; }

private:
    httplib::Client http_;
};

class RunningServer {
public:
    explicit RunningServer(server::ServerSettings settings = {}) : folder_(PrivateFolder("server")) {
        settings.listen = "127.0.0.1:0";
        // A caller's own database is kept; one equal to the default counts as not chosen.
        if (settings.db == server::ServerSettings{}.db) settings.db = TestDatabaseUrl(folder_);
        settings.logRequests = false;
        settings.keepAliveSeconds = 1;
        server_ = std::make_unique<server::ApiServer>(settings);
        // Binding happens before the thread starts, so port_ is known and is not written while
        // others read it.
        port_ = server_->Bind();
        // If Serve returns early, finished_ ends the wait below, which would otherwise spin
        // forever.
        thread_ = std::thread([this] {
            server_->Serve();
            finished_ = true;
        });
        while (!server_->Serving() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        // The order matters: Stop lets Serve return, the join ends the thread's use of the server,
        // and the server is destroyed before the folder that may hold its database is removed.
        server_->Stop();
        thread_.join();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    int Port() const { return port_; }
    ApiClient Client() const { return ApiClient(port_); }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<server::ApiServer> server_;
    int port_ = 0;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace ulvo::testing
