// A small HTTP server on loopback that answers what a test scripts and records what it received:
// for the statuses and broken answers a real server does not give on its own.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ulvo::testing {

class ScriptedResponder {
public:
    struct Received {
        std::string method;
        std::string path;  // as requested, e.g. "/api/v1/profile"
        std::string authorization;
        std::string contentType;
        std::string body;
        std::vector<std::string> headerNames;  // every header that came, by name
    };

    ScriptedResponder() {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            Record(request, response);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        // One request per connection: an idle kept-alive connection would hold up stopping.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~ScriptedResponder() {
        server_.stop();
        thread_.join();
    }
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Queues an answer to METHOD path (e.g. "POST", "/api/v1/auth/login"): requests take the
    // answers in order and the last one repeats. A request nothing was scripted for gets 404.
    void Answer(const std::string& method, const std::string& path, int status, std::string body = "{}") {
        const std::lock_guard lock(mutex_);
        answers_[method + " " + path].answers.push_back({status, std::move(body)});
    }

    // Forgets every scripted answer and every request received.
    void Reset() {
        const std::lock_guard lock(mutex_);
        answers_.clear();
        received_.clear();
    }

    std::vector<Received> Requests() const {
        const std::lock_guard lock(mutex_);
        return received_;
    }
    // How many requests went to METHOD path.
    size_t Count(const std::string& method, const std::string& path) const {
        const std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const Received& r : received_) n += r.method == method && r.path == path;
        return n;
    }

private:
    struct Scripted {
        int status;
        std::string body;
    };
    struct Route {
        std::vector<Scripted> answers;
        size_t served = 0;
    };

    void Record(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const auto& [name, value] : request.headers) names.push_back(name);
        received_.push_back({request.method, request.path, request.get_header_value("Authorization"),
                             request.get_header_value("Content-Type"), request.body, std::move(names)});
        auto it = answers_.find(request.method + " " + request.path);
        if (it == answers_.end()) {
            response.status = 404;
            return;
        }
        Route& route = it->second;
        const Scripted& answer = route.answers[std::min(route.served++, route.answers.size() - 1)];
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> answers_;
    std::vector<Received> received_;
};

}  // namespace ulvo::testing
