// HttpClient in the browser: requests through emscripten's fetch (the page's XMLHttpRequest). The
// browser calls back between frames; Step hands the finished transfers to their callbacks at the
// end of a frame, in the order the requests were sent, as the desktop's does.
#include "platform/net/http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ulvo {
namespace {

// The scheme (without ':') or the host of url as the browser's URL parser reads it; null when the
// text is no absolute URL. The caller frees the copy.
EM_JS(char*, BrowserUrlPart, (const char* url, int host), {
    try {
        var parsed = new URL(UTF8ToString(url));
        var part = host ? parsed.hostname : parsed.protocol.slice(0, -1);
        var size = lengthBytesUTF8(part) + 1;
        var copy = _malloc(size);
        stringToUTF8(part, copy, size);
        return copy;
    } catch (e) {
        return 0;
    }
});

bool TakeUrlPart(std::string_view url, bool host, std::string& out) {
    char* part = BrowserUrlPart(std::string(url).c_str(), host ? 1 : 0);
    if (!part) return false;
    out = part;
    std::free(part);
    return true;
}

}  // namespace

struct HttpClient::Transfer {
    uint64_t sequence = 0;
    HttpClient* owner = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerText;  // name, value, name, value...
    std::vector<const char*> headerList;  // the same, null-terminated, as fetch wants them
    std::string body;
    Callback done;
    HttpResult result;
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Callbacks of unfinished transfers are dropped: whoever waited for them is gone with the run.
    for (const auto& transfer : running_) {
        transfer->fetch->userData = nullptr;  // closing calls onerror, which must find nothing
        emscripten_fetch_close(transfer->fetch);
    }
    running_.clear();
    finished_.clear();
    if (Installed() == this) Install(nullptr);
}

// The browser's parser, so that the address checked is the address fetch uses.
bool HttpClient::SchemeAndHost(std::string_view url, std::string& scheme, std::string& host) {
    if (!TakeUrlPart(url, false, scheme) || !TakeUrlPart(url, true, host)) return false;
    // An IPv6 host comes bracketed, as curl's parser gives it.
    return !scheme.empty() && !host.empty();
}

void HttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->sequence = nextSequence_++;
    transfer->owner = this;
    transfer->done = std::move(done);
    if (std::optional<HttpResult> answer = AnswerWithoutSending(request)) {
        transfer->result = std::move(*answer);
        finished_.push_back(std::move(transfer));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = TOTAL_TIMEOUT_MS;
    for (auto& [name, value] : request.headers) {
        transfer->headerText.push_back(std::move(name));
        transfer->headerText.push_back(std::move(value));
    }
    for (const std::string& text : transfer->headerText) transfer->headerList.push_back(text.c_str());
    transfer->headerList.push_back(nullptr);
    attr.requestHeaders = transfer->headerList.data();
    if (request.body) {
        transfer->body = std::move(*request.body);
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    attr.userData = transfer.get();
    // Either may come at once, from inside emscripten_fetch, when the request cannot start.
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        if (auto* t = static_cast<Transfer*>(fetch->userData)) {
            t->fetch = fetch;
            t->owner->Finish(t, HttpResult{});
        }
    };
    attr.onerror = attr.onsuccess;
    Transfer* started = transfer.get();
    running_.push_back(std::move(transfer));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    // Still running unless a callback has finished it already.
    if (std::any_of(running_.begin(), running_.end(), [&](const auto& t) { return t.get() == started; }))
        started->fetch = fetch;
}

size_t HttpClient::InFlight() const { return running_.size() + finished_.size(); }

// The browser answers between frames, never inside one, so there is nothing to wait for here.
void HttpClient::Step() { Deliver(); }

void HttpClient::Finish(Transfer* transfer, HttpResult result) {
    emscripten_fetch_t* fetch = transfer->fetch;
    result.status = fetch->status;
    if (fetch->numBytes > MAX_ANSWER_BYTES) {
        // The browser has read it all by now; past the cap it fails as the desktop's does.
        result.status = 0;
        result.error = "the answer is larger than " + std::to_string(MAX_ANSWER_BYTES / (1024 * 1024)) + " MiB";
    } else if (result.status >= 200 && result.status <= 299) {
        result.ok = true;
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else if (result.status == 0) {
        // The browser tells no more than that: an unreachable host, a refused cross-origin
        // request, a time-out.
        result.error = "no answer from the server (unreachable, refused by the browser, or timed out)";
    } else {
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        result.error = "the server answered with HTTP status " + std::to_string(result.status);
    }
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    transfer->fetch = nullptr;
    transfer->result = std::move(result);
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& t) { return t.get() == transfer; });
    finished_.push_back(std::move(*it));
    running_.erase(it);
}

void HttpClient::Deliver() {
    std::vector<std::unique_ptr<Transfer>> ready = std::move(finished_);
    finished_.clear();
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    // A callback may send the next request; it joins the transfers for a later step.
    for (const auto& transfer : ready)
        if (transfer->done) transfer->done(transfer->result);
}

}  // namespace ulvo
