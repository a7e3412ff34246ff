// The HTTP client against a scripted server on loopback: what goes out, what comes back, and
// which addresses are refused before any traffic.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include "support/scripted_responder.h"

namespace ulvo {
namespace {

// Checks HttpClient from two sides: RefusalOf judges an address on its own, and the fixture sends
// real requests to a scripted server in the test. Send only takes a request in; Step runs the
// callbacks, in the order of sending. The fixture makes Step wait for open transfers, so one call
// settles everything sent before it and no test has to poll or sleep.
TEST(HttpClientTest, PlainHttpIsRefusedExceptToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c :
         {Case{"https://api.example.org/", true}, Case{"http://127.0.0.1:8080/api/v1/", true},
          Case{"http://127.3.2.1/", true}, Case{"http://localhost:9/", true}, Case{"http://[::1]:9/", true},
          Case{"http://api.example.org/", false}, Case{"http://127.0.0.1.example.org/", false},
          Case{"http://1270.0.0.1/", false}, Case{"http://10.0.0.1/", false}, Case{"ftp://127.0.0.1/", false},
          Case{"not a url", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::RefusalOf(c.url).empty(), c.allowed) << HttpClient::RefusalOf(c.url);
    }
    EXPECT_NE(HttpClient::RefusalOf("http://api.example.org/").find("plain http"), std::string::npos);
}

class HttpClientExchange : public ::testing::Test {
protected:
    // Sends and steps once, as a headless frame does; the outcome of the one callback.
    HttpResult SendAndStep(HttpRequest request) {
        // A list rather than a single result, so that a callback run twice is noticed. The
        // callback holds it by reference and therefore has to run before this method returns.
        std::vector<HttpResult> outcomes;
        client.Send(std::move(request), [&](const HttpResult& r) { outcomes.push_back(r); });
        EXPECT_TRUE(outcomes.empty()) << "callbacks run from a step, never from Send";
        client.Step();
        EXPECT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(client.InFlight(), 0u);
        // The checks above do not stop the method, so an empty list must not be indexed.
        return outcomes.empty() ? HttpResult{} : outcomes[0];
    }

    // Members are destroyed in reverse order: the client goes first, while the server it talks to
    // still exists.
    testing::ScriptedResponder server;
    HttpClient client;
    void SetUp() override { client.waitForTransfers = true; }
};

TEST_F(HttpClientExchange, APostCarriesItsHeadersAndBodyAndTheAnswerComesBackWhole) {
    // Answers are set with a leading slash, but BaseUrl already ends in one, so the paths added to
    // it have none.
    server.Answer("POST", "/api/v1/coins", 200, R"({"code":200})");
    const HttpResult result = SendAndStep({"POST",
                                           server.BaseUrl() + "api/v1/coins",
                                           {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}},
                                           R"({"stage":3})"});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"code":200})");
    const auto received = server.Requests();
    // Exactly one request: the client must not send a POST twice.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].authorization, "Bearer t");
    EXPECT_EQ(received[0].body, R"({"stage":3})");
}

TEST_F(HttpClientExchange, FailuresCarryTheHttpStatusOrZeroWhenNoAnswerCame) {
    server.Answer("GET", "/busy", 503, "down");
    // The server did answer, so its status is kept although ok is false.
    const HttpResult busy = SendAndStep({"GET", server.BaseUrl() + "busy", {}, std::nullopt});
    EXPECT_FALSE(busy.ok);
    EXPECT_EQ(busy.status, 503);
    const HttpResult missing = SendAndStep({"GET", server.BaseUrl() + "nothing-here", {}, std::nullopt});
    EXPECT_EQ(missing.status, 404);
    // Loopback passes the address check, but with nothing listening on port 1 the connection
    // fails, which leaves status 0 and a message.
    const HttpResult closed = SendAndStep({"GET", "http://127.0.0.1:1/", {}, std::nullopt});
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.status, 0);
    EXPECT_FALSE(closed.error.empty());
    // A refused address takes the same road as any other outcome: through the callback, from Step,
    // never straight from Send.
    const HttpResult refused = SendAndStep({"GET", "http://api.example.org/", {}, std::nullopt});
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("plain http"), std::string::npos);
}

// No header can end its line and add another, whatever a server or a store put into its value.
TEST_F(HttpClientExchange, AHeaderWithALineBreakIsRefusedBeforeAnyTraffic) {
    server.Answer("GET", "/p", 200, "ok");
    for (const auto& header :
         std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer abc\r\nX-Injected: yes"},
                                                          {"Authorization", "Bearer abc\nX-Injected: yes"},
                                                          {"Authorization", std::string("Bearer abc\0def", 14)},
                                                          {"X-Name\r\nX-Injected", "yes"}}) {
        const HttpResult refused = SendAndStep({"GET", server.BaseUrl() + "p", {header}, std::nullopt});
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.status, 0);
        EXPECT_NE(refused.error.find("line break"), std::string::npos) << refused.error;
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(SendAndStep({"GET", server.BaseUrl() + "p", {{"Authorization", "Bearer abc"}}, std::nullopt}).ok);
}

// An answer is read up to MAX_ANSWER_BYTES: a larger one (a server gone wrong, a hostile one) fails
// the request instead of taking the memory it asks for.
TEST_F(HttpClientExchange, AnAnswerLargerThanTheCapIsAFailedRequest) {
    server.Answer("GET", "/big", 200, std::string(HttpClient::MAX_ANSWER_BYTES + 1, 'x'));
    server.Answer("GET", "/fits", 200, std::string(HttpClient::MAX_ANSWER_BYTES, 'y'));
    const HttpResult big = SendAndStep({"GET", server.BaseUrl() + "big", {}, std::nullopt});
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.status, 0);
    EXPECT_NE(big.error.find("larger than 4 MiB"), std::string::npos) << big.error;
    EXPECT_LE(big.body.size(), HttpClient::MAX_ANSWER_BYTES);
    const HttpResult fits = SendAndStep({"GET", server.BaseUrl() + "fits", {}, std::nullopt});
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.body.size(), HttpClient::MAX_ANSWER_BYTES);
}

TEST_F(HttpClientExchange, AnswersReachTheirCallbacksInTheOrderTheRequestsWereSent) {
    server.Answer("GET", "/a", 200, "a");
    server.Answer("GET", "/b", 500, "b");
    std::string order;
    // The paths are sent in another order than their answers were set up and one repeats, so "bab"
    // can only come from the order of sending. A 500 delivers its body as well.
    for (const char* path : {"b", "a", "b"})
        client.Send({"GET", server.BaseUrl() + path, {}, std::nullopt}, [&](const HttpResult& r) { order += r.body; });
    client.Step();
    EXPECT_EQ(order, "bab");
}

// A route in process (the browser's embedded server) answers its base's requests with no traffic,
// from the next step and in order with the real transfers; other addresses still go out or are
// refused; removing the route sends its requests to the network rules again.
TEST_F(HttpClientExchange, RequestsOfAnInProcessRouteAreAnsweredInOrderWithNoTraffic) {
    std::vector<HttpRequest> handled;
    client.RouteInProcess("embedded://ulvo/", [&](const HttpRequest& r) {
        handled.push_back(r);
        return HttpResult{true, 200, "{\"in\":\"process\"}", ""};
    });
    server.Answer("GET", "/x", 200, "net");
    std::vector<std::string> order;
    HttpRequest inProcess{"POST", "embedded://ulvo/api/v1/coins", {{"Authorization", "Bearer t"}}, "{}"};
    client.Send(inProcess, [&](const HttpResult& r) { order.push_back(r.body); });
    client.Send({"GET", server.BaseUrl() + "x", {}, std::nullopt},
                [&](const HttpResult& r) { order.push_back(r.body); });
    client.Send(inProcess, [&](const HttpResult& r) { order.push_back(r.body); });
    EXPECT_TRUE(order.empty());
    client.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"{\"in\":\"process\"}", "net", "{\"in\":\"process\"}"}));
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].headers, inProcess.headers);
    EXPECT_EQ(handled[0].body, inProcess.body);
    client.RouteInProcess({}, {});
    const HttpResult refused = SendAndStep(inProcess);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(handled.size(), 2u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace ulvo
