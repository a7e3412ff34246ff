// HTTP requests over libcurl's multi interface (the browser's fetch in the web build), stepped by
// the frame loop: transfers progress in the background of the frames and their callbacks run on
// the main thread at the end of a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/frame_loop.h"
#include "platform/net/http_request.h"

namespace ulvo {

class HttpClient : public FrameSystem {
public:
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr long CONNECT_TIMEOUT_MS = 10'000;
    static constexpr long TOTAL_TIMEOUT_MS = 30'000;
    // The largest answer body read; a larger one fails the request (status 0), so that no
    // server can make the game hold more than this for an answer.
    static constexpr size_t MAX_ANSWER_BYTES = 4u * 1024 * 1024;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game sends through; null while none is installed (requests then fail).
    static HttpClient* Installed();
    static void Install(HttpClient* client);

    // Starts a request; done runs once, from a later Step(), with the outcome. A URL that may not
    // be used (RefusalOf), a header holding a line break or a NUL, fail with status 0 without any
    // traffic. Main thread only.
    void Send(HttpRequest request, Callback done);
    // Transfers started and not yet handed to their callbacks.
    size_t InFlight() const;

    // Requests whose URL starts with base are answered by handler in this process, with no
    // traffic (the browser's embedded server, which cannot listen); each answer reaches its
    // callback from a later Step, in order with the others, as a transfer's would. An empty base
    // removes the route.
    using InProcessHandler = std::function<HttpResult(const HttpRequest&)>;
    void RouteInProcess(std::string base, InProcessHandler handler);

    // Progresses the transfers and hands the finished ones to their callbacks, in the order the
    // requests were sent. With waitForTransfers it first waits until every transfer started so
    // far has finished (bounded by the time-outs), so that a callback always runs in the frame of
    // its request: headless runs stay repeatable.
    void Step();
    void EndOfFrame() override { Step(); }
    bool waitForTransfers = false;

    // Why url may not be requested (empty when it may): only http and https, and plain http only
    // to a loopback host (localhost, 127.0.0.0/8, ::1), so that no token crosses a network in the
    // clear.
    static std::string RefusalOf(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);

private:
    struct Transfer;
    // The platform's URL parser: the scheme and host of url, lower case; false when it does not
    // parse.
    static bool SchemeAndHost(std::string_view url, std::string& scheme, std::string& host);
    // Why request may not be sent (empty when it may): RefusalOf its URL, or a header holding a
    // line break or a NUL.
    static std::string RefusalOfRequest(const HttpRequest& request);
    // The answer request gets without going out, on every platform alike: the in-process route's
    // when one takes it, else a refusal with its reason as the error; nothing when it is to be sent.
    std::optional<HttpResult> AnswerWithoutSending(const HttpRequest& request) const;
    // curl's write callback: appends a piece of the answer to the transfer, which it ends past the cap.
    static size_t AppendBody(char* data, size_t size, size_t count, void* transfer);
    void Finish(Transfer* transfer, HttpResult result);
    void CollectFinished();
    void Deliver();

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> running_;
    std::vector<std::unique_ptr<Transfer>> finished_;
    uint64_t nextSequence_ = 0;
    std::string inProcessBase_;
    InProcessHandler inProcess_;
};

}  // namespace ulvo
