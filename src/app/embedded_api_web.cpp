// The browser's embedded game API: the server library called in the page's own process. The
// page cannot listen for connections, so the game's HTTP client hands each request of the
// embedded base address to the server's request entry point and takes its answer back, with the
// same records, checks and answers as over HTTP. Its SQLite database lives in the data folder,
// on the browser's storage; it is checked at start and copied after writes, as the desktop's is,
// with no thread: the copy is made in the frame of a write once it is due.
#include "app/embedded_api.h"

#include <chrono>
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
    InProcessApi(HttpClient& http, std::unique_ptr<server::ApiRouter> router, std::filesystem::path dbFile,
                 server::DatabaseRepair repair)
        : http_(http), router_(std::move(router)), dbFile_(std::move(dbFile)), repair_(std::move(repair)) {
        http_.RouteInProcess(IN_PROCESS_BASE, [this](const HttpRequest& request) { return Answer(request); });
    }
    // The client, and the route with it, is gone by now (EmbeddedApi::Start).
    ~InProcessApi() override {
        if (uncopied_) CopyDatabase();
    }
    InProcessApi(const InProcessApi&) = delete;
    InProcessApi& operator=(const InProcessApi&) = delete;

    std::string BaseUrl() const override { return IN_PROCESS_BASE; }
    const server::DatabaseRepair& Repair() const override { return repair_; }

private:
    HttpResult Answer(const HttpRequest& request) {
        server::ApiRequest call;
        call.method = request.method;
        call.target = request.url.substr(std::string_view(IN_PROCESS_BASE).size() - 1);
        call.headers = request.headers;
        call.body = request.body.value_or("");
        const server::ApiAnswer answer = router_->Handle(call);
        if (request.method != "GET") {
            uncopied_ = true;
            // The first write of the run is copied at once, later ones at most every interval.
            if (!copied_ || std::chrono::steady_clock::now() - lastCopy_ >= server::EmbeddedDatabase::BACKUP_INTERVAL)
                CopyDatabase();
            // What the request wrote goes to the browser's storage now, as a save does.
            StorageSync::FilesChanged();
        }
        HttpResult result;
        result.status = answer.status;
        result.body = answer.body;
        result.ok = answer.status >= 200 && answer.status <= 299;
        if (!result.ok) result.error = "the server answered with HTTP status " + std::to_string(answer.status);
        return result;
    }

    void CopyDatabase() {
        if (server::EmbeddedDatabase::Copy(dbFile_)) uncopied_ = false;
        copied_ = true;
        lastCopy_ = std::chrono::steady_clock::now();
    }

    HttpClient& http_;
    std::unique_ptr<server::ApiRouter> router_;
    std::filesystem::path dbFile_;
    server::DatabaseRepair repair_;
    bool copied_ = false;    // a copy was tried in this run
    bool uncopied_ = false;  // writes since the last copy
    std::chrono::steady_clock::time_point lastCopy_;
};

}  // namespace

std::unique_ptr<EmbeddedApi> EmbeddedApi::Start(HttpClient& http, const std::filesystem::path& dbFile,
                                                std::string* error, bool debugRewards) {
    try {
        if (dbFile.has_parent_path()) std::filesystem::create_directories(dbFile.parent_path());
        server::DatabaseRepair repair = server::EmbeddedDatabase::CheckAndRepair(dbFile);
        server::ServerSettings settings = server::EmbeddedDatabase::Settings(dbFile, debugRewards);
        // The page's one thread: one connection.
        settings.threads = 1;
        return std::make_unique<InProcessApi>(http, std::make_unique<server::ApiRouter>(settings), dbFile,
                                              std::move(repair));
    } catch (const std::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return nullptr;
    }
}

}  // namespace ulvo
