// A running API server for a test and a small client for it: JSON in, status and JSON out.
// The database is a fresh SQLite file, or the PostgreSQL of ULVO_TEST_DB_URL when that is set.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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

// A TCP connection written and read byte by byte, for clients no HTTP library would be: idle,
// slow, or sending what a well-behaved client never sends. source picks the loopback address it
// comes from.
class RawConnection {
public:
    explicit RawConnection(int port, const char* source = "127.0.0.1") : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, source, &address.sin_addr);
        const bool bound = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected_ = bound && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    // False once the server has closed the connection.
    bool Send(const std::string& bytes) { return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0; }
    // What the server sends until it closes the connection or timeout passes.
    std::string Read(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (ReadSome(end, &got)) {
        }
        return got;
    }
    // What the server sends until text has come, it closes the connection or timeout passes.
    std::string ReadUntil(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (got.find(text) == std::string::npos && ReadSome(end, &got)) {
        }
        return got;
    }
    // True when the server closes the connection within timeout (what it sent is dropped).
    bool ClosedWithin(std::chrono::milliseconds timeout) {
        std::string ignored;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (ReadSome(end, &ignored)) {
        }
        return closed_;
    }
    // The status of the first answer read within timeout, or 0.
    int Status(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const std::string answer = Read(timeout);
        return answer.starts_with("HTTP/1.1 ") ? std::atoi(answer.c_str() + 9) : 0;
    }

private:
    bool ReadSome(std::chrono::steady_clock::time_point end, std::string* got) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t count = recv(fd_, buffer, sizeof buffer, 0);
        if (count <= 0) {
            closed_ = true;
            return false;
        }
        got->append(buffer, static_cast<size_t>(count));
        return true;
    }

    int fd_;
    bool connected_ = false;
    bool closed_ = false;
};

class RunningServer {
public:
    explicit RunningServer(server::ServerSettings settings = {}) : folder_(PrivateFolder("server")) {
        settings.listen = "127.0.0.1:0";
        if (settings.db == server::ServerSettings{}.db) settings.db = TestDatabaseUrl(folder_);
        settings.logRequests = false;
        if (settings.keepAliveSeconds == server::ServerSettings{}.keepAliveSeconds) settings.keepAliveSeconds = 1;
        server_ = std::make_unique<server::ApiServer>(settings);
        port_ = server_->Bind();
        thread_ = std::thread([this] {
            server_->Serve();
            finished_ = true;
        });
        while (!server_->Serving() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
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
