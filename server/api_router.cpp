// The endpoints of the game API, reached by path and method: each reads its body record, runs the
// account service and answers its envelope.
#include "server/api_router.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "protocol/answer_records.h"
#include "protocol/api_names.h"
#include "protocol/request_bodies.h"
#include "server/account_service.h"
#include "server/api_error.h"
#include "server/bearer_token.h"
#include "server/game_content.h"
#include "server/open_database.h"
#include "server/rate_limiter.h"
#include "server/schema_migrations.h"

namespace ulvo::server {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t MAX_BODY_BYTES = 16 * 1024;

// The envelope around data already written; status is true for codes below 400.
ApiAnswer Answer(int code, const std::string& message, Json data = nullptr) {
    const R_Answer<Json> answer{code < 400, code, message, std::move(data)};
    return ApiAnswer{code, {{"Content-Type", api_header::JSON_MEDIA_TYPE}}, Json(answer).dump()};
}

// A request's body as its record; a malformed one is a 400 naming the field.
template <typename Body>
Body BodyOf(const ApiRequest& req) {
    Decoded<Body> decoded = ReadBody<Body>(req.body);
    if (!decoded.record) throw ApiError::BadRequest(decoded.error);
    return std::move(*decoded.record);
}

BearerValue TokenOf(const ApiRequest& req) {
    return BearerToken::FromHeader(std::string(HeaderValue(req.headers, api_header::AUTHORIZATION)));
}

// The artifact id of "artifacts/ID/buy": a decimal of at most ten digits; nothing for other paths.
std::optional<int64_t> ArtifactBuyId(std::string_view path) {
    if (!path.starts_with(api_path::ARTIFACT_BUY_HEAD) || !path.ends_with(api_path::ARTIFACT_BUY_TAIL)) return {};
    std::string_view id = path.substr(std::string_view(api_path::ARTIFACT_BUY_HEAD).size());
    id.remove_suffix(std::string_view(api_path::ARTIFACT_BUY_TAIL).size());
    const std::string_view digits = id.starts_with('-') ? id.substr(1) : id;
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    int64_t value = 0;
    std::from_chars(id.data(), id.data() + id.size(), value);
    return value;
}

std::unique_ptr<Database> OpenMigrated(const ServerSettings& settings) {
    auto db = OpenDatabase(settings.db, static_cast<size_t>(settings.threads));
    SchemaMigrations::Apply(*db);
    return db;
}

}  // namespace

class ApiRouter::Impl {
public:
    explicit Impl(ServerSettings settings)
        : settings_(std::move(settings)),
          content_(GameContent::Installed(settings_.assets)),
          db_(OpenMigrated(settings_)),
          service_(*db_, content_, settings_),
          perAddress_(settings_.perAddress),
          perToken_(settings_.perToken) {}

    ApiAnswer Handle(const ApiRequest& req) {
        if (!perAddress_.Allow(req.peer)) return Answer(429, "Too many requests from this address");
        if (req.body.size() > MAX_BODY_BYTES) return Answer(413, "The body is too large");
        std::string_view path = std::string_view(req.target).substr(0, req.target.find('?'));
        const std::string prefix = std::string("/") + api_path::PREFIX;
        if (!path.starts_with(prefix)) return NoSuchEndpoint();
        path.remove_prefix(prefix.size());
        if (const Endpoint* endpoint = Find(req.method, path)) return Run(*endpoint, req);
        if (req.method == "POST")
            if (const std::optional<int64_t> id = ArtifactBuyId(path))
                return Run(
                    [this, id = *id](const ApiRequest& r) {
                        return Json(service_.UpdateArtifact(TokenOf(r), id, BodyOf<B_UpdateArtifact>(r)));
                    },
                    req);
        return NoSuchEndpoint();
    }

private:
    using Endpoint = std::function<Json(const ApiRequest&)>;

    static ApiAnswer NoSuchEndpoint() { return Answer(404, "There is no such endpoint"); }

    const Endpoint* Find(std::string_view method, std::string_view path) {
        for (const Route& route : routes_)
            if (method == route.method && path == route.path) return &route.endpoint;
        return nullptr;
    }

    // Runs an endpoint: the per-token limit, then the rules; a refusal becomes its envelope and
    // any other failure a 503, so that nothing a client sends ends the process.
    ApiAnswer Run(const Endpoint& endpoint, const ApiRequest& req) {
        try {
            const BearerValue token = TokenOf(req);
            if (token && !perToken_.Allow(BearerToken::Hash(*token)))
                return Answer(429, "Too many requests with this token");
            return Answer(200, "OK", endpoint(req));
        } catch (const ApiError& error) {
            return Answer(error.status(), error.what());
        } catch (const std::exception& error) {
            std::fputs(fmt::format("{} {} failed: {}\n", req.method, req.target, error.what()).c_str(), stderr);
            return Answer(503, "The server could not answer");
        }
    }

    struct Route {
        const char* method;
        std::string_view path;
        Endpoint endpoint;
    };

    ServerSettings settings_;
    GameContent content_;
    std::unique_ptr<Database> db_;
    AccountService service_;
    RateLimiter perAddress_;
    RateLimiter perToken_;
    const std::vector<Route> routes_{
        {"POST", api_path::LOGIN,
         [this](const ApiRequest& req) {
             Decoded<LoginBody> body = ReadLoginBody(req.body);
             if (!body.record) throw ApiError::BadRequest(body.error);
             if (const auto* account = std::get_if<B_TolvikLogin>(&*body.record))
                 return Json(service_.EmailLogin(*account));
             return Json(service_.GuestLogin());
         }},
        {"POST", api_path::REFRESH_TOKEN,
         [this](const ApiRequest& req) {
             // The body only has to be well formed: the token of the header is the one rotated.
             BodyOf<B_RefreshToken>(req);
             return Json(service_.Refresh(TokenOf(req)));
         }},
        {"GET", api_path::PROFILE, [this](const ApiRequest& req) { return Json(service_.Profile(TokenOf(req))); }},
        {"POST", api_path::COINS,
         [this](const ApiRequest& req) {
             service_.UpdateCoin(TokenOf(req), BodyOf<B_UpdateCoin>(req));
             return Json(nullptr);
         }},
        {"POST", api_path::SKILLS_UPGRADE,
         [this](const ApiRequest& req) {
             service_.UpdateSkill(TokenOf(req), BodyOf<B_UpdateSkill>(req));
             return Json(nullptr);
         }},
        {"POST", api_path::HEROES_UPGRADE,
         [this](const ApiRequest& req) {
             service_.UpdateHero(TokenOf(req), BodyOf<B_UpdateHero>(req));
             return Json(nullptr);
         }},
        {"POST", api_path::BARRACKS_UPGRADE,
         [this](const ApiRequest& req) {
             service_.UpdateBarrack(TokenOf(req), BodyOf<B_UpdateBarrack>(req));
             return Json(nullptr);
         }},
        {"POST", api_path::PRESTIGE,
         [this](const ApiRequest& req) {
             return Json(service_.Prestige(TokenOf(req), BodyOf<B_UpdatePrestige>(req)));
         }},
        {"POST", api_path::GACHA,
         [this](const ApiRequest& req) { return Json(service_.Gacha(TokenOf(req), BodyOf<B_StoreGacha>(req))); }},
        {"POST", api_path::ARTIFACT_ROLL,
         [this](const ApiRequest& req) {
             return Json(service_.RollArtifact(TokenOf(req), BodyOf<B_RollArtifact>(req)));
         }},
        {"POST", api_path::REWARDS,
         [this](const ApiRequest& req) {
             return Json(service_.ClaimReward(TokenOf(req), BodyOf<B_ClaimReward>(req)));
         }},
        {"POST", api_path::ACCOUNT_IMPORT,
         [this](const ApiRequest& req) {
             return Json(service_.ImportAccount(TokenOf(req), BodyOf<B_ImportAccount>(req)));
         }},
    };
};

ApiRouter::ApiRouter(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
ApiRouter::~ApiRouter() = default;

ApiAnswer ApiRouter::Handle(const ApiRequest& request) { return impl_->Handle(request); }

}  // namespace ulvo::server
