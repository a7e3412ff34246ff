// The browser's embedded game API: the server library called in the page's own process. The
// page cannot listen for connections, so the game's HTTP client hands each request of the
// embedded base address to the server's request entry point and takes its answer back, with the
// same records, checks and answers as over HTTP. Its SQLite database lives in the data folder,
// on the browser's storage.
#include "app/embedded_api.h"

#include <stdexcept>

#include "platform/net/http_client.h"
#include "platform/store/storage_sync.h"
#include "server/api_router.h"

namespace ulvo {
namespace {

// No request of this base ever leaves the page.
constexpr const char* IN_PROCESS_BASE = "embedded://ulvo/";

class InProcessApi final : public EmbeddedApi {
public:
    InProcessApi(HttpClient& http, std::unique_ptr<server::ApiRouter> router)
        : http_(http), router_(std::move(router)) {
        http_.RouteInProcess(IN_PROCESS_BASE, [this](const HttpRequest& request) { return Answer(request); });
    }
    ~InProcessApi() override { http_.RouteInProcess({}, {}); }
    InProcessApi(const InProcessApi&) = delete;
    InProcessApi& operator=(const InProcessApi&) = delete;

    std::string BaseUrl() const override { return IN_PROCESS_BASE; }

private:
    HttpResult Answer(const HttpRequest& request) {
        server::ApiRequest call;
        call.method = request.method;
        call.target = request.url.substr(std::string_view(IN_PROCESS_BASE).size() - 1);
        call.headers = request.headers;
        call.body = request.body.value_or("");
        const server::ApiAnswer answer = router_->Handle(call);
        // What the request wrote goes to the browser's storage now, as a save does.
        if (request.method != "GET") StorageSync::FilesChanged();
        HttpResult result;
        result.status = answer.status;
        result.body = answer.body;
        result.ok = answer.status >= 200 && answer.status <= 299;
        if (!result.ok) result.error = "the server answered with HTTP status " + std::to_string(answer.status);
        return result;
    }

    HttpClient& http_;
    std::unique_ptr<server::ApiRouter> router_;
};

}  // namespace

std::unique_ptr<EmbeddedApi> EmbeddedApi::Start(HttpClient& http, const std::filesystem::path& dbFile,
                                                std::string* error) {
    try {
        if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path());
        server::ServerSettings settings;
        settings.db = dbFile.string();
        settings.threads = 1;
        settings.logRequests = false;
        return std::make_unique<InProcessApi>(http, std::make_unique<server::ApiRouter>(settings));
    } catch (const std::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return nullptr;
    }
}

}  // namespace ulvo
