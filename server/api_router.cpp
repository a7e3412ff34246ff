/*
 * Answers API requests without knowing how they arrived. Handle settles the cross-origin part and
 * passes the rest to Dispatch, which applies the address limit, finds the route and checks that
 * the database is ready; Run then applies the token limit, calls the endpoint and turns its result
 * or exception into an envelope. The route table is filled in the constructor and only read
 * afterwards, so requests on several threads can use it without a lock. When the database is out
 * of reach at the start, a background thread keeps calling TryPrepare, and the atomic ready_ is
 * what opens the routes.
 */
#include "server/api_router.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <stdexcept>

#include "protocol/answer_records.h"
#include "protocol/api_names.h"
#include "protocol/request_bodies.h"
#include "server/account_store.h"
#include "server/api_error.h"
#include "server/bearer_token.h"
#include "server/open_database.h"
#include "server/schema_migrations.h"
#include "server/server_log.h"

namespace ulvo::server {
namespace {

using Json = nlohmann::ordered_json;

// The envelope around data; status is true for codes below 400. A refusal that passes with time
// (a rate limit, a busy or unreachable database) says when to try again.
ApiAnswer Envelope(int code, const std::string& message, Json data = nullptr) {
    ApiAnswer answer;
    answer.status = code;
    answer.headers.emplace_back("Content-Type", api_header::JSON_MEDIA_TYPE);
    if (code == 429 || code == 503) answer.headers.emplace_back("Retry-After", "1");
    // A call that gives no data sends a JSON null in its place.
    answer.body = Json(R_Answer<Json>{code < 400, code, message, std::move(data)}).dump();
    return answer;
}

// A request's body as its record; a malformed one is a 400 naming the field.
template <typename Body>
Body BodyOf(const ApiRequest& request) {
    // Throwing here ends the endpoint before its service call begins, so a malformed body changes
    // nothing.
    Decoded<Body> decoded = ReadBody<Body>(request.body);
    if (!decoded.record) throw ApiError::BadRequest(decoded.error);
    return std::move(*decoded.record);
}

// The value 0 to 15 of a hex digit in either case, or -1, which PathOf takes as the sign of a
// malformed escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The target's path without its query, %XX decoded; nothing when an escape is malformed.
std::optional<std::string> PathOf(std::string_view target) {
    // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the
    // path. Without a '?' find gives npos and the whole target is kept.
    target = target.substr(0, target.find('?'));
    std::string path;
    path.reserve(target.size());
    for (size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            path += target[i];
            continue;
        }
        // Both digits must lie inside the target: "%4" has length 2, so at i = 0 the test 2 >= 2
        // rejects it before anything past the end is read.
        if (i + 2 >= target.size() || HexDigit(target[i + 1]) < 0 || HexDigit(target[i + 2]) < 0) {
            return std::nullopt;
        }
        // For "%2F" this is 2 * 16 + 15 = 47, the character '/'. The two digits are then skipped,
        // and the loop's own step passes the '%'.
        path += static_cast<char>(HexDigit(target[i + 1]) * 16 + HexDigit(target[i + 2]));
        i += 2;
    }
    return path;
}

// "ID/buy" of an artifact's purchase: a decimal of at most ten digits; other paths are unknown.
std::optional<int64_t> ArtifactIdOf(std::string_view rest) {
    if (!rest.ends_with(api_path::ARTIFACT_BUY_TAIL)) return std::nullopt;
    const std::string_view id = rest.substr(0, rest.size() - std::string_view(api_path::ARTIFACT_BUY_TAIL).size());
    // A leading minus is not counted as a digit, so "-5" has one digit and a lone "-" has none and
    // is refused.
    const size_t digits = id.size() - (id.starts_with('-') ? 1 : 0);
    if (digits < 1 || digits > 10) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 with end short
    // of the text; comparing end refuses it. Ten digits always fit in 64 bits.
    if (ec != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return value;
}

// Unix time in whole seconds, from the wall clock, against which TokenAccepted has tokens checked.
int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// What an endpoint is given: the request, its token and the id in its path, if any.
struct ApiRouter::Call {
    // The request and token are references to what Run holds, so an endpoint must not keep a Call
    // after it returns. The id stays 0 on routes that take none.
    const ApiRequest& request;
    const BearerValue& token;
    int64_t artifactId;
};

// Members are built in the order the class declares them: settings_ first, since the later ones
// read it, and db_ before the service_ that is given it. The thread starts as the last step, when
// the members it uses exist. A failure that waiting cannot cure leaves TryPrepare as an exception
// and ends the construction.
ApiRouter::ApiRouter(ServerSettings settings, FatalHandler onFatal)
    : settings_(std::move(settings)),
      onFatal_(std::move(onFatal)),
      content_(GameContent::Installed(settings_.assets)),
      db_(OpenDatabase(settings_.db, static_cast<size_t>(settings_.threads))),
      service_(*db_, content_, settings_),
      perAddress_(settings_.perAddress),
      perToken_(settings_.perToken),
      cors_(settings_.corsOrigins) {
    AddRoutes();
    std::string reason;
    if (TryPrepare(&reason)) return;
    ServerLog::Write("waiting for a database that takes writes: " + reason);
    waiter_ = std::thread([this, reason] { WaitForDatabase(reason); });
}

ApiRouter::~ApiRouter() {
    {
        // The flag is set under the mutex so that the waiting thread cannot test it, miss the
        // change and then sleep through the notification. That thread holds the mutex during an
        // attempt, so this line may wait for one to finish.
        std::lock_guard lock(waiting_);
        stopWaiting_ = true;
    }
    wake_.notify_all();
    // A std::thread destroyed while joinable ends the process, and the thread uses members that
    // are about to go. It is not joinable when the first attempt succeeded.
    if (waiter_.joinable()) waiter_.join();
}

bool ApiRouter::TryPrepare(std::string* reason) {
    try {
        // SQLite is brought up to date here, while a PostgreSQL schema is only compared. The
        // comparison is for equality, so a schema newer than this server is refused just like an
        // older one.
        if (!IsPostgresUrl(settings_.db)) {
            SchemaMigrations::Apply(*db_);
        } else if (const int current = SchemaMigrations::Current(*db_); current != SchemaMigrations::Latest()) {
            throw std::runtime_error("the database schema is at version " + std::to_string(current) +
                                     ", this server needs " + std::to_string(SchemaMigrations::Latest()) +
                                     ": run `ulvo-server migrate --db URL`");
        }
    } catch (const SqlError& error) {
        // A SQLite file that cannot be opened, or any other failure, is final.
        if (error.kind() != SqlError::Kind::Unavailable || !IsPostgresUrl(settings_.db)) throw;
        *reason = error.what();
        return false;
    }
    // Set only after the schema check has passed, since Dispatch lets requests through to the
    // database from then on.
    ready_ = true;
    return true;
}

void ApiRouter::WaitForDatabase(std::string lastReason) {
    constexpr auto INTERVAL = std::chrono::milliseconds(500);
    std::unique_lock lock(waiting_);
    // wait_for returns the predicate's value: false after each half second without a stop, which
    // leads to another attempt, and true on a stop, which ends the loop. The first attempt here
    // thus comes half a second after the constructor's.
    while (!wake_.wait_for(lock, INTERVAL, [this] { return stopWaiting_; })) {
        try {
            std::string reason;
            if (TryPrepare(&reason)) {
                ServerLog::Write("the database takes writes: serving");
                return;
            }
            // Said again only when it changes, so that a long wait does not flood the log.
            if (reason != lastReason) ServerLog::Write("still waiting for the database: " + reason);
            lastReason = reason;
        } catch (const std::exception& error) {
            ServerLog::Write(std::string("the database cannot be used: ") + error.what());
            // Runs on this thread with waiting_ still held, so the handler must not destroy the
            // router: the destructor needs that mutex and joins this thread.
            if (onFatal_) onFatal_(error.what());
            return;
        }
    }
}

// The authenticated flag does not itself keep a request out. Run consults it only when a body was
// refused, to decide between 400 and 401; the token is otherwise handed to the endpoint.
void ApiRouter::Add(const char* method, const char* path, bool authenticated, Endpoint endpoint) {
    routes_.push_back({method, path, authenticated, std::move(endpoint)});
}

void ApiRouter::AddRoutes() {
    Add("POST", api_path::LOGIN, false, [this](const Call& call) {
        Decoded<LoginBody> body = ReadLoginBody(call.request.body);
        if (!body.record) throw ApiError::BadRequest(body.error);
        // The body holds one of several kinds of login; whatever is not an email login is treated
        // as a guest.
        if (const auto* account = std::get_if<B_TolvikLogin>(&*body.record)) return Json(service_.EmailLogin(*account));
        return Json(service_.GuestLogin());
    });
    Add("POST", api_path::REFRESH_TOKEN, true, [this](const Call& call) {
        // The body only has to be well formed: the token of the header is the one rotated.
        BodyOf<B_RefreshToken>(call.request);
        return Json(service_.Refresh(call.token));
    });
    Add("GET", api_path::PROFILE, true, [this](const Call& call) { return Json(service_.Profile(call.token)); });
    Add("POST", api_path::COINS, true, [this](const Call& call) {
        // The body is decoded while the arguments are evaluated, before the service sees the
        // token. A bad body therefore wins over a bad token at this point, and Run puts that right
        // through TokenAccepted.
        service_.UpdateCoin(call.token, BodyOf<B_UpdateCoin>(call.request));
        return Json(nullptr);
    });
    Add("POST", api_path::SKILLS_UPGRADE, true, [this](const Call& call) {
        service_.UpdateSkill(call.token, BodyOf<B_UpdateSkill>(call.request));
        return Json(nullptr);
    });
    Add("POST", api_path::HEROES_UPGRADE, true, [this](const Call& call) {
        service_.UpdateHero(call.token, BodyOf<B_UpdateHero>(call.request));
        return Json(nullptr);
    });
    Add("POST", api_path::BARRACKS_UPGRADE, true, [this](const Call& call) {
        service_.UpdateBarrack(call.token, BodyOf<B_UpdateBarrack>(call.request));
        return Json(nullptr);
    });
    Add("POST", api_path::ARTIFACT_BUY_HEAD, true, [this](const Call& call) {
        return Json(service_.UpdateArtifact(call.token, call.artifactId, BodyOf<B_UpdateArtifact>(call.request)));
    });
    Add("POST", api_path::PRESTIGE, true, [this](const Call& call) {
        return Json(service_.Prestige(call.token, BodyOf<B_UpdatePrestige>(call.request)));
    });
    Add("POST", api_path::GACHA, true,
        [this](const Call& call) { return Json(service_.Gacha(call.token, BodyOf<B_StoreGacha>(call.request))); });
    Add("POST", api_path::ARTIFACT_ROLL, true, [this](const Call& call) {
        return Json(service_.RollArtifact(call.token, BodyOf<B_RollArtifact>(call.request)));
    });
    Add("POST", api_path::REWARDS, true, [this](const Call& call) {
        return Json(service_.ClaimReward(call.token, BodyOf<B_ClaimReward>(call.request)));
    });
    Add("POST", api_path::ACCOUNT_IMPORT, true, [this](const Call& call) {
        return Json(service_.ImportAccount(call.token, BodyOf<B_ImportAccount>(call.request)));
    });
}

const ApiRouter::Route* ApiRouter::Find(std::string_view path, int64_t* artifactId) const {
    for (const Route& route : routes_) {
        if (route.path == api_path::ARTIFACT_BUY_HEAD) {
            // A mismatch moves on to the next route instead of giving up, so another route whose
            // path begins with the same text can still be found.
            if (!path.starts_with(route.path)) continue;
            const auto id = ArtifactIdOf(path.substr(route.path.size()));
            if (!id) continue;
            *artifactId = *id;
            return &route;
        }
        // The method is not compared here. Dispatch does that, so a known path with the wrong
        // method also ends as a 404.
        if (path == route.path) return &route;
    }
    return nullptr;
}

ApiAnswer ApiRouter::Refusal(int status) {
    const char* message = status == 413 ? "The body is too large" : "The request was refused";
    return Envelope(status, message);
}

ApiAnswer ApiRouter::Handle(const ApiRequest& request) {
    // Cross-origin calls (a browser page of another origin) are decided before routing, for
    // every path alike: a preflight from an allowed origin is answered at once, and every answer
    // to such a page carries the headers that let it read the answer.
    const std::string_view origin = HeaderValue(request.headers, "Origin");
    if (request.method == "OPTIONS") {
        // An allowed preflight returns before Dispatch and so does not count against the address
        // limit. Other OPTIONS requests go on and find no route with that method.
        if (std::optional<ApiAnswer> preflight = cors_.Preflight(origin)) return *std::move(preflight);
    }
    ApiAnswer answer = Dispatch(request);
    for (auto& header : cors_.AnswerHeaders(origin)) answer.headers.push_back(std::move(header));
    return answer;
}

ApiAnswer ApiRouter::Dispatch(const ApiRequest& request) {
    // Comes first so that unknown paths and malformed targets use up the allowance too.
    if (!perAddress_.Allow(request.peer)) return Envelope(429, "Too many requests from this address");
    constexpr std::string_view PREFIX = "/api/v1/";
    const std::optional<std::string> path = PathOf(request.target);
    int64_t artifactId = 0;
    const Route* route =
        path && path->starts_with(PREFIX) ? Find(std::string_view(*path).substr(PREFIX.size()), &artifactId) : nullptr;
    // Tested before ready_, so an unknown path gets its 404 even while the database is being
    // waited for.
    if (route == nullptr || request.method != route->method) return Envelope(404, "There is no such endpoint");
    if (!ready_) return Envelope(503, "The database cannot be reached yet");
    return Run(*route, request, artifactId);
}

ApiAnswer ApiRouter::Run(const Route& route, const ApiRequest& request, int64_t artifactId) {
    try {
        const BearerValue token = BearerToken::FromHeader(HeaderValue(request.headers, api_header::AUTHORIZATION));
        // The limiter is keyed by the token's hash, not by the token. A request without a token
        // skips this limit and has only the address limit applied.
        if (token && !perToken_.Allow(BearerToken::Hash(*token))) {
            return Envelope(429, "Too many requests with this token");
        }
        // The inner try is needed because its handler may itself reach the database through
        // TokenAccepted. An exception thrown there is caught by the outer handler and becomes a
        // 503 instead of leaving Run.
        try {
            return Envelope(200, "OK", route.endpoint(Call{request, token, artifactId}));
        } catch (const ApiError& error) {
            if (error.status() == 400 && route.authenticated && !TokenAccepted(route, token)) {
                return Envelope(401, ApiError::Unauthorized().what());
            }
            return Envelope(error.status(), error.what());
        }
    } catch (const std::exception& error) {
        // Method and target are text from the client, so both are escaped before they enter the
        // log line.
        ServerLog::Write(ServerLog::Escaped(request.method) + " " + ServerLog::Escaped(request.target) +
                         " failed: " + error.what());
        return Envelope(503, "The server could not answer");
    }
}

bool ApiRouter::TokenAccepted(const Route& route, const BearerValue& token) {
    if (!token) return false;
    const std::string hash = BearerToken::Hash(*token);
    // The refresh route has its own test of whether a token may be renewed; the other routes ask
    // whether it belongs to an account now.
    const bool refresh = route.path == api_path::REFRESH_TOKEN;
    bool accepted = false;
    db_->Transact(TransactionKind::Read, [&](SqlSession& s) {
        accepted = refresh ? AccountStore::IsRefreshable(s, hash, NowSeconds())
                           : AccountStore::AccountOfToken(s, hash, NowSeconds()).has_value();
    });
    return accepted;
}

}  // namespace ulvo::server
