/*
 * Serves the API over HTTP or HTTPS on top of cpp-httplib. The constructor opens the database,
 * installs the hooks and registers the routes; Bind must then come before Serve, which blocks
 * until Stop is called from another thread. A request passes the pre-routing hook (preflight,
 * address limit), then the wrapper made by Handle (token limit, endpoint, exceptions), and the
 * post-routing hook adds the cross-origin headers on the way out. Pool threads share the service,
 * the limiters and the cross-origin policy, while the start time of a request is kept per thread.
 */
#include "server/api_server.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "protocol/answer_records.h"
#include "protocol/api_names.h"
#include "protocol/request_bodies.h"
#include "server/account_service.h"
#include "server/api_error.h"
#include "server/bearer_token.h"
#include "server/cors_policy.h"
#include "server/game_content.h"
#include "server/open_database.h"
#include "server/rate_limiter.h"
#include "server/schema_migrations.h"

namespace ulvo::server {
namespace {

using Json = nlohmann::ordered_json;

// 16,384 bytes; httplib refuses a longer body with 413, and the error handler then gives that
// answer its envelope.
constexpr size_t MAX_BODY_BYTES = 16 * 1024;

// When the request on this thread arrived, for its log line.
thread_local std::chrono::steady_clock::time_point requestStart;

// Returns a database whose schema fits this server, or throws. SQLite is migrated on the spot; a
// PostgreSQL schema must match exactly, so one that is newer is refused as well.
std::unique_ptr<Database> OpenMigrated(const ServerSettings& settings) {
    auto db = OpenDatabase(settings.db, static_cast<size_t>(settings.threads));
    if (!IsPostgresUrl(settings.db)) {
        SchemaMigrations::Apply(*db);
    } else if (SchemaMigrations::Current(*db) != SchemaMigrations::Latest()) {
        throw std::runtime_error("the database schema is at version " + std::to_string(SchemaMigrations::Current(*db)) +
                                 ", this server needs " + std::to_string(SchemaMigrations::Latest()) +
                                 ": run `ulvo-server migrate --db URL`");
    }
    return db;
}

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerSettings& settings) {
    if (!settings.UsesTls()) return std::make_unique<httplib::Server>();
    if (settings.cert.empty() || settings.key.empty()) throw std::runtime_error("TLS needs both --cert and --key");
    auto server = std::make_unique<httplib::SSLServer>(settings.cert.c_str(), settings.key.c_str());
    // The SSLServer constructor does not throw on an unusable certificate or key, so the failure
    // has to be asked for here; otherwise it would surface only when listening.
    if (!server->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + settings.cert.string() + " and key " +
                                 settings.key.string());
    }
    return server;
}

// The envelope around data already written; status is true for codes below 400.
void Answer(httplib::Response& res, int code, const std::string& message, Json data = nullptr) {
    // The HTTP status and the envelope's code come from the same argument, so the two cannot
    // differ.
    res.status = code;
    const R_Answer<Json> answer{code < 400, code, message, std::move(data)};
    res.set_content(Json(answer).dump(), api_header::JSON_MEDIA_TYPE);
}

// The route of an endpoint's path.
std::string Route(const char* path) { return std::string("/") + api_path::PREFIX + path; }

// A request's body as its record; a malformed one is a 400 naming the field.
template <typename Body>
Body BodyOf(const httplib::Request& req) {
    Decoded<Body> decoded = ReadBody<Body>(req.body);
    if (!decoded.record) throw ApiError::BadRequest(decoded.error);
    // The record is moved out of the local result, which ends here anyway.
    return std::move(*decoded.record);
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r writes to the caller's own struct. std::gmtime may share one buffer between
    // threads, and several pool threads can log at the same moment.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Read from the header each time: once in Handle for the token limit, and again in the endpoints
// that pass a token to the service.
BearerValue TokenOf(const httplib::Request& req) {
    return BearerToken::FromHeader(req.get_header_value(api_header::AUTHORIZATION));
}

}  // namespace

class ApiServer::Impl {
public:
    // The initializers follow the order in which the members are declared: settings_ comes first
    // because the others read it, and db_ comes before the service_ that is given it. An exception
    // from any of them, or from the check below, means there is no server.
    explicit Impl(ServerSettings settings)
        : settings_(std::move(settings)),
          content_(GameContent::Installed(settings_.assets)),
          db_(OpenMigrated(settings_)),
          service_(*db_, content_, settings_),
          http_(MakeHttpServer(settings_)),
          perAddress_(settings_.perAddress),
          perToken_(settings_.perToken),
          cors_(settings_.corsOrigins) {
        const auto [host, port] = settings_.HostAndPort();
        // Checked before anything is bound, so plain HTTP never listens beyond loopback unless the
        // insecure setting asks for it.
        if (!settings_.UsesTls() && !settings_.insecure && !IsLoopback(host)) {
            throw std::runtime_error("plain HTTP is served on loopback only: give --cert and --key, or --insecure");
        }
        Configure();
        AddRoutes();
    }

    int Bind() {
        const auto [host, port] = settings_.HostAndPort();
        // Port 0 lets the system choose, and the chosen number is returned so the caller can learn
        // it. The two bind calls report failure differently, as -1 and as false; both end up as -1
        // and are caught by the next line.
        const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
        if (bound <= 0) throw std::runtime_error("cannot listen on " + settings_.listen);
        return bound;
    }

    // Blocks the calling thread while the server runs and needs a successful Bind first.
    void Serve() { http_->listen_after_bind(); }
    void Stop() { http_->stop(); }
    bool Serving() const { return http_->is_running(); }

private:
    void Configure() {
        const int threads = settings_.threads;
        // httplib calls this when listening starts and takes ownership of the pool returned. The
        // pool has as many threads as the count given to OpenDatabase.
        http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
        http_->set_payload_max_length(MAX_BODY_BYTES);
        // Answers are small: sent at once rather than held back for a delayed acknowledgement.
        http_->set_tcp_nodelay(true);
        // A connection keeps its pool thread while it stays open, idle time included, so the
        // keep-alive timeout bounds how long a quiet client can occupy one. The read and write
        // timeouts below are in seconds.
        http_->set_keep_alive_max_count(10'000);
        http_->set_keep_alive_timeout(settings_.keepAliveSeconds);
        http_->set_read_timeout(10);
        http_->set_write_timeout(10);
        http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Set before anything can answer, because the logger subtracts it on this same thread
            // for refused requests and preflights too.
            requestStart = std::chrono::steady_clock::now();
            if (req.method == "OPTIONS") {
                // An allowed preflight is answered here and does not count against the address
                // limit. Any other OPTIONS request goes on to the limit like the rest.
                if (std::optional<ApiAnswer> preflight = cors_.Preflight(req.get_header_value("Origin"))) {
                    res.status = preflight->status;
                    for (const auto& [name, value] : preflight->headers) res.set_header(name, value);
                    return httplib::Server::HandlerResponse::Handled;
                }
            }
            // Unhandled lets httplib go on to the routes, while Handled ends the request with the
            // response as it stands.
            if (perAddress_.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
            Answer(res, 429, "Too many requests from this address");
            return httplib::Server::HandlerResponse::Handled;
        });
        // A page of an allowed origin may read every answer, refusals included.
        http_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // A preflight's answer has them already.
            for (const auto& [name, value] : cors_.AnswerHeaders(req.get_header_value("Origin")))
                if (!res.has_header(name)) res.set_header(name, value);
        });
        http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // httplib calls this for statuses of 400 and above, including those the endpoints set
            // themselves. A body already present is such an envelope and must be kept; an empty
            // one means httplib refused the request on its own, as with an unknown path.
            if (!res.body.empty()) return;
            const char* message = res.status == 404   ? "There is no such endpoint"
                                  : res.status == 413 ? "The body is too large"
                                                      : "The request was refused";
            Answer(res, res.status, message);
        });
        // Handle already answers what derives from std::exception inside an endpoint, so this is
        // left with other thrown types and with exceptions from outside its try block.
        http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
            Answer(res, 503, "The server could not answer");
        });
        if (settings_.logRequests) {
            http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
                // Method, path, status and time only: never a header, a token or a body.
                std::fputs(
                    fmt::format("{} {} {} {} {:.2f}ms\n", UtcNow(), req.method, req.path, res.status, ms).c_str(),
                    stderr);
            });
        }
    }

    using Endpoint = std::function<Json(const httplib::Request&)>;

    // Runs an endpoint: the per-token limit, then the rules; a refusal becomes its envelope and
    // any other failure a 503, so that nothing a client sends ends the process.
    httplib::Server::Handler Handle(Endpoint endpoint) {
        // The endpoint is moved into the returned handler because the parameter is gone once
        // Handle returns, while httplib keeps the handler for as long as the server exists.
        return [this, endpoint = std::move(endpoint)](const httplib::Request& req, httplib::Response& res) {
            try {
                const BearerValue token = TokenOf(req);
                // Limited by the hash, before the endpoint runs, so a request over the limit does
                // not reach the service. Without a token this limit does not apply.
                if (token && !perToken_.Allow(BearerToken::Hash(*token))) {
                    Answer(res, 429, "Too many requests with this token");
                    return;
                }
                // The endpoint finishes before Answer writes anything, so an exception leaves no
                // half-made 200 behind.
                Answer(res, 200, "OK", endpoint(req));
            } catch (const ApiError& error) {
                // This handler must stay ahead of the next one: ApiError derives from
                // std::exception, and in the other order each refusal would turn into a 503.
                Answer(res, error.status(), error.what());
            } catch (const std::exception& error) {
                std::fputs(fmt::format("{} {} {} failed: {}\n", UtcNow(), req.method, req.path, error.what()).c_str(),
                           stderr);
                Answer(res, 503, "The server could not answer");
            }
        };
    }

    void AddRoutes() {
        http_->Post(Route(api_path::LOGIN), Handle([this](const httplib::Request& req) {
                        // Login has a reader of its own because its body can take more than one
                        // form; the form that is not an email login leads to a guest account.
                        Decoded<LoginBody> body = ReadLoginBody(req.body);
                        if (!body.record) throw ApiError::BadRequest(body.error);
                        if (const auto* account = std::get_if<B_TolvikLogin>(&*body.record))
                            return Json(service_.EmailLogin(*account));
                        return Json(service_.GuestLogin());
                    }));
        http_->Post(Route(api_path::REFRESH_TOKEN), Handle([this](const httplib::Request& req) {
                        // The body only has to be well formed: the token of the header is the one rotated.
                        BodyOf<B_RefreshToken>(req);
                        return Json(service_.Refresh(TokenOf(req)));
                    }));
        http_->Get(Route(api_path::PROFILE),
                   Handle([this](const httplib::Request& req) { return Json(service_.Profile(TokenOf(req))); }));
        http_->Post(Route(api_path::COINS), Handle([this](const httplib::Request& req) {
                        // BodyOf throws while the arguments are being evaluated, so with a
                        // malformed body the service is not entered. The null returned becomes the
                        // envelope's data.
                        service_.UpdateCoin(TokenOf(req), BodyOf<B_UpdateCoin>(req));
                        return Json(nullptr);
                    }));
        http_->Post(Route(api_path::SKILLS_UPGRADE), Handle([this](const httplib::Request& req) {
                        service_.UpdateSkill(TokenOf(req), BodyOf<B_UpdateSkill>(req));
                        return Json(nullptr);
                    }));
        http_->Post(Route(api_path::HEROES_UPGRADE), Handle([this](const httplib::Request& req) {
                        service_.UpdateHero(TokenOf(req), BodyOf<B_UpdateHero>(req));
                        return Json(nullptr);
                    }));
        http_->Post(Route(api_path::BARRACKS_UPGRADE), Handle([this](const httplib::Request& req) {
                        service_.UpdateBarrack(TokenOf(req), BodyOf<B_UpdateBarrack>(req));
                        return Json(nullptr);
                    }));
        // The id is matched as a decimal of at most ten digits; other paths are unknown ones (404).
        const std::string artifactBuy =
            Route(api_path::ARTIFACT_BUY_HEAD) + R"((-?\d{1,10}))" + api_path::ARTIFACT_BUY_TAIL;
        http_->Post(artifactBuy, Handle([this](const httplib::Request& req) {
                        // Group 1 of the pattern is the id. It is copied into a string because
                        // from_chars needs a plain range of characters.
                        const std::string id = req.matches[1];
                        int64_t artifactId = 0;
                        // The result needs no check: the pattern lets through only an optional
                        // minus and one to ten digits, which fit in 64 bits, so "-12" gives -12.
                        std::from_chars(id.data(), id.data() + id.size(), artifactId);
                        return Json(service_.UpdateArtifact(TokenOf(req), artifactId, BodyOf<B_UpdateArtifact>(req)));
                    }));
        http_->Post(Route(api_path::PRESTIGE), Handle([this](const httplib::Request& req) {
                        return Json(service_.Prestige(TokenOf(req), BodyOf<B_UpdatePrestige>(req)));
                    }));
        http_->Post(Route(api_path::GACHA), Handle([this](const httplib::Request& req) {
                        return Json(service_.Gacha(TokenOf(req), BodyOf<B_StoreGacha>(req)));
                    }));
        http_->Post(Route(api_path::ARTIFACT_ROLL), Handle([this](const httplib::Request& req) {
                        return Json(service_.RollArtifact(TokenOf(req), BodyOf<B_RollArtifact>(req)));
                    }));
        http_->Post(Route(api_path::REWARDS), Handle([this](const httplib::Request& req) {
                        return Json(service_.ClaimReward(TokenOf(req), BodyOf<B_ClaimReward>(req)));
                    }));
        http_->Post(Route(api_path::ACCOUNT_IMPORT), Handle([this](const httplib::Request& req) {
                        return Json(service_.ImportAccount(TokenOf(req), BodyOf<B_ImportAccount>(req)));
                    }));
    }

    // Destruction runs from the bottom up, so service_ goes before the database it was given, and
    // settings_ goes last.
    ServerSettings settings_;
    GameContent content_;
    std::unique_ptr<Database> db_;
    AccountService service_;
    std::unique_ptr<httplib::Server> http_;
    // Pool threads call both limiters at the same time, one keyed by client address and the other
    // by token hash.
    RateLimiter perAddress_;
    RateLimiter perToken_;
    CorsPolicy cors_;
};

ApiServer::ApiServer(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
// Defaulted here, where Impl is a complete type, since deleting it requires its full definition.
ApiServer::~ApiServer() = default;

int ApiServer::Bind() { return impl_->Bind(); }
void ApiServer::Serve() { impl_->Serve(); }
void ApiServer::Stop() { impl_->Stop(); }
bool ApiServer::Serving() const { return impl_->Serving(); }

// Compares the text alone and resolves nothing, so another name for this machine counts as not
// loopback, and so does an empty host. The IPv6 form is expected without brackets.
bool ApiServer::IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

}  // namespace ulvo::server
