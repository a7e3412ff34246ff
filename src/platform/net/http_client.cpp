/*
 * Runs HTTP requests through curl's multi interface, a little further on each Step, blocking only
 * when waitForTransfers is set. Send sets up a transfer and keeps it in running_, or puts it
 * straight into finished_ when the answer is known at once or the transfer cannot start. Step lets
 * curl work, moves completed transfers from running_ to finished_, then runs their callbacks.
 * Success and failure thus take the same path, and no callback runs inside Send. Curl holds raw
 * pointers to each transfer, so a transfer must stay at its address until its handle has left the
 * multi handle.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include <fmt/format.h>

namespace ulvo {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

struct HttpClient::Transfer {
    uint64_t sequence = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;  // the answer went past MAX_ANSWER_BYTES and was cut off
    char errorText[CURL_ERROR_SIZE] = {};
    Callback done;
    HttpResult result;

    // The handle goes before the header list, which curl refers to for as long as the handle
    // exists. A transfer that never started has neither; freeing a null list does nothing.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Past the cap, returning less than was given ends the transfer.
size_t HttpClient::AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    // Checked before appending, so body never grows past the cap: exactly 4,194,304 bytes pass,
    // one more ends the transfer.
    if (transfer->body.size() + bytes > MAX_ANSWER_BYTES) {
        // Curl reports the cut as a plain write error; this flag lets CollectFinished give the
        // real reason.
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpClient::HttpClient() {
    static std::once_flag initialised;
    // Curl's global setup belongs to the process, so it runs once however many clients are made.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Callbacks of unfinished transfers are dropped: whoever waited for them is gone with the run.
    for (const auto& transfer : running_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    // Destroying the transfers cleans up their easy handles, which must have left the multi handle
    // by then; the multi handle itself goes last.
    running_.clear();
    finished_.clear();
    curl_multi_cleanup(Multi(multi_));
    // Another client may have been installed meanwhile, and that one must stay.
    if (Installed() == this) Install(nullptr);
}

// Curl's parser, so that the address checked is the address curl connects to.
bool HttpClient::SchemeAndHost(std::string_view url, std::string& scheme, std::string& host) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && (ok = curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK)) scheme = part;
    curl_free(part);
    // Without this reset, a failed scheme lookup or a skipped host lookup could leave the old
    // pointer here to be freed twice.
    part = nullptr;
    if (ok && (ok = curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK)) host = part;
    curl_free(part);
    curl_url_cleanup(parsed);
    return ok;
}

void HttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    // Numbered before anything can fail, so that requests answered at once also take their place
    // in the order of delivery.
    transfer->sequence = nextSequence_++;
    transfer->done = std::move(done);
    if (std::optional<HttpResult> answer = AnswerWithoutSending(request)) {
        transfer->result = std::move(*answer);
        finished_.push_back(std::move(transfer));
        return;
    }
    CURL* easy = transfer->easy = curl_easy_init();
    if (!easy || !multi_) {
        transfer->result.error = "the HTTP client could not start a transfer";
        finished_.push_back(std::move(transfer));
        return;
    }
    // Curl copies string options, so request may go away when Send returns. The error buffer, the
    // write target and the header list are not copied and live in the transfer.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
    // Keeps curl from using signals for its time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    std::string scheme, host;
    // Traffic to this machine goes straight there, never through a proxy of the environment.
    if (SchemeAndHost(request.url, scheme, host) && IsLoopbackHost(host)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    for (const auto& [name, value] : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    if (request.method == "GET") curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    else if (request.method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
    else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body) {
        // The size must be set first: COPYPOSTFIELDS copies that many bytes at once, and without a
        // size it would stop at the first NUL in the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body->c_str());
    } else if (request.method == "POST") {
        // Without a stated size of 0, curl would try to read the body of a POST from its read
        // callback.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // Lets CollectFinished get from curl's handle back to the transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        transfer->result.error = "the HTTP client could not start a transfer";
        finished_.push_back(std::move(transfer));
        return;
    }
    // Added only once curl has accepted the handle, so everything in running_ is also in the multi
    // handle, as the destructor and Finish expect.
    running_.push_back(std::move(transfer));
}

// Transfers whose callbacks are being run no longer count, as Deliver has taken them out of
// finished_.
size_t HttpClient::InFlight() const { return running_.size() + finished_.size(); }

void HttpClient::Step() {
    // Without a multi handle nothing can be sent, but refusals and in-process answers still have
    // to reach their callbacks.
    if (!multi_) {
        Deliver();
        return;
    }
    int stillRunning = 0;
    curl_multi_perform(Multi(multi_), &stillRunning);
    CollectFinished();
    while (waitForTransfers && !running_.empty()) {
        // Sleeps until a socket has something to do, for at most 100 ms a round. The loop ends
        // because each transfer has a total time-out, and requests sent from callbacks are not
        // waited for, since Deliver runs after it.
        curl_multi_poll(Multi(multi_), nullptr, 0, 100, nullptr);
        curl_multi_perform(Multi(multi_), &stillRunning);
        CollectFinished();
    }
    Deliver();
}

void HttpClient::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        HttpResult result;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &result.status);
        // Tested first, because a cut-off answer also has a result other than CURLE_OK and would
        // get curl's general message.
        if (transfer->tooLarge) {
            result.status = 0;
            result.error = fmt::format("the answer is larger than {} MiB", MAX_ANSWER_BYTES / (1024 * 1024));
        } else if (message->data.result != CURLE_OK) {
            // A connection can break after the status line came in, so a 200 may already be
            // recorded; 0 marks that no complete answer arrived.
            result.status = 0;
            result.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(message->data.result);
        } else if (result.status < 200 || result.status > 299) {
            // A 404 keeps its status and body, so the callback can read what the server said.
            result.error = "the server answered with HTTP status " + std::to_string(result.status);
        } else {
            result.ok = true;
        }
        result.body = std::move(transfer->body);
        // Must come last: removing the handle from the multi handle invalidates message.
        Finish(transfer, std::move(result));
    }
}

// The transfer must be in running_, as the search result is used unchecked. Moving the unique_ptr
// changes the owner, not the address of the transfer.
void HttpClient::Finish(Transfer* transfer, HttpResult result) {
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfer->result = std::move(result);
    auto it = std::ranges::find_if(running_, [&](const auto& t) { return t.get() == transfer; });
    finished_.push_back(std::move(*it));
    running_.erase(it);
}

void HttpClient::Deliver() {
    // Taken out first, because a callback that calls Send may add to finished_ while this loop
    // walks the list.
    std::vector<std::unique_ptr<Transfer>> ready = std::move(finished_);
    finished_.clear();
    // Order holds within one step: if requests 3 and 5 are both finished, 3 is delivered first,
    // but 5 does not wait for a 3 still running.
    std::ranges::sort(ready, {}, [](const auto& t) { return t->sequence; });
    // A callback may send the next request; it joins the transfers for a later step.
    for (const auto& transfer : ready)
        if (transfer->done) transfer->done(transfer->result);
}

}  // namespace ulvo
