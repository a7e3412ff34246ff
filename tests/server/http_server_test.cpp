// The HTTP layer under clients that misbehave: idle and slow ones, bodies of any encoding and
// size, more connections than it should hold.
#include "server/http_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "server_test_client.h"

namespace ulvo::testing {
namespace {

using server::ServerSettings;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Builds a whole request as raw text, so that tests can send framing a normal client would refuse
// to produce. Each line in fields must end with its own CRLF, because the blank line that ends the
// header follows directly. No length is added for the body: the caller states it in fields,
// rightly or wrongly.
std::string Request(const std::string& head, const std::string& token, const std::string& fields = "",
                    const std::string& body = "") {
    return head + " HTTP/1.1\r\nHost: test\r\nConnection: close\r\nAuthorization: Bearer " + token + "\r\n" + fields +
           "\r\n" + body;
}

// Encodes a body in HTTP chunks: the size in hexadecimal, the bytes, and a CRLF after each. The 30
// bytes of coins below, cut by 7, become four chunks of 7 and one of 2; a chunk of 1000 bytes is
// announced as 3e8. The chunk size must be above zero, or the loop would not advance.
std::string Chunked(const std::string& body, size_t chunk) {
    std::string encoded;
    for (size_t at = 0; at < body.size(); at += chunk) {
        const std::string part = body.substr(at, chunk);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        encoded += size + part + "\r\n";
    }
    // The chunk of size zero marks the end of the body. An empty body consists of this alone.
    return encoded + "0\r\n\r\n";
}

TEST(HttpServer, IdleAndSlowClientsNeitherStarveOthersNorStayForever) {
    ServerSettings settings;
    // Two workers face 48 held connections, so a server that tied up a thread for each would have
    // none left for the ordinary client.
    settings.threads = 2;
    settings.requestSeconds = 2;
    settings.keepAliveSeconds = 1;
    RunningServer server(settings);
    ApiClient client = server.Client();
    const std::string token = client.Guest();
    // Many more than the worker threads, each from its own address.
    constexpr int HELD = 24;
    std::vector<std::unique_ptr<RawConnection>> idle;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < HELD; ++i) {
        const std::string source = "127.0.3." + std::to_string(i + 1);
        idle.push_back(std::make_unique<RawConnection>(server.Port(), source.c_str()));
        slow.push_back(std::make_unique<RawConnection>(server.Port(), source.c_str()));
        ASSERT_TRUE(idle.back()->Connected() && slow.back()->Connected());
        // The request line alone, without the blank line that ends a header, so this request never
        // becomes complete.
        slow.back()->Send("GET /api/v1/profile HTTP/1.1\r\n");
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(client.Get("profile", token).status, 200);

    // A header line every 100 ms keeps no read waiting long, yet the request as a whole has a
    // deadline; an idle connection is closed after the keep-alive time.
    std::vector<bool> slowClosed(HELD, false);
    // A limit for the test itself: if the server never closes the slow clients, the loop still
    // ends and the check below reports it.
    const auto giveUp = std::chrono::steady_clock::now() + seconds(15);
    int open = HELD;
    while (open > 0 && std::chrono::steady_clock::now() < giveUp) {
        open = 0;
        for (int i = 0; i < HELD; ++i) {
            if (slowClosed[i]) continue;
            // Polls without waiting, and drips another header line if the connection still looks
            // open. A failed send counts as closed too, since the server may hang up between the
            // two steps.
            slowClosed[i] = slow[i]->ClosedWithin(milliseconds(0)) || !slow[i]->Send("X-Drip: a\r\n");
            if (!slowClosed[i]) ++open;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_EQ(open, 0) << "slow clients outlived the request deadline";
    for (auto& connection : idle) EXPECT_TRUE(connection->ClosedWithin(seconds(10)));
    EXPECT_EQ(client.Get("profile", token).status, 200);
}

TEST(HttpServer, EveryBodyIsBoundedWhateverItsEncoding) {
    RunningServer server;
    const std::string token = server.Client().Guest();
    const std::string coins = R"({"stage":4,"wave":1,"coin":10})";
    // The padding keeps the JSON well formed, so a refusal comes from the size of the body and not
    // from its syntax.
    const std::string big = R"({"stage":4,"wave":1,"coin":10,"pad":")" + std::string(64 * 1024, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // With the stated length of 100000 no body follows at all, so the 413 has to come from the
    // header alone; a server that waited for the bytes first would not answer in time. The two
    // lengths disagree, which leaves the end of the body undefined.
    const Case cases[] = {
        {"chunked", Request("POST /api/v1/coins", token, "Transfer-Encoding: chunked\r\n", Chunked(coins, 7)), 200},
        {"chunked past 16 KiB",
         Request("POST /api/v1/coins", token, "Transfer-Encoding: chunked\r\n", Chunked(big, 1000)), 413},
        {"stated length past 16 KiB, nothing sent", Request("POST /api/v1/coins", token, "Content-Length: 100000\r\n"),
         413},
        {"negative length", Request("POST /api/v1/coins", token, "Content-Length: -5\r\n"), 400},
        {"two lengths", Request("POST /api/v1/coins", token, "Content-Length: 2\r\nContent-Length: 3\r\n", "{}"), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server.Port());
        connection.Send(c.request);
        const std::string answer = connection.Read();
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + std::to_string(c.status))) << answer.substr(0, 200);
        EXPECT_NE(answer.find("\"code\":" + std::to_string(c.status)), std::string::npos) << "in its envelope";
    }

    // A client that waits for "100 Continue" before its body gets it.
    RawConnection waiting(server.Port());
    // Sends the header alone. The body follows after the interim answer has arrived, and the final
    // status is read from the same connection.
    waiting.Send(Request("POST /api/v1/coins", token,
                         "Expect: 100-continue\r\nContent-Length: " + std::to_string(coins.size()) + "\r\n"));
    EXPECT_TRUE(waiting.ReadUntil("\r\n\r\n").starts_with("HTTP/1.1 100 Continue\r\n"));
    waiting.Send(coins);
    EXPECT_EQ(waiting.Status(), 200);
}

TEST(HttpServer, ConnectionsPastTheBoundsAreClosedAtOnce) {
    ServerSettings settings;
    settings.maxConnectionsPerAddress = 2;
    settings.maxConnections = 4;
    // Long enough that no connection is closed for idleness during the test, so the closures seen
    // here come from the bounds.
    settings.keepAliveSeconds = 60;
    RunningServer server(settings);
    // Connections are admitted in the order they were made.
    RawConnection first(server.Port(), "127.0.4.1");
    // With the first, this fills the bound of 2 for its address. The third is turned away and must
    // not count towards the total, so the fourth and fifth bring it to 4 and the next one exceeds
    // it.
    RawConnection second(server.Port(), "127.0.4.1");
    RawConnection third(server.Port(), "127.0.4.1");
    EXPECT_TRUE(third.ClosedWithin(seconds(10))) << "past the bound for one address";
    EXPECT_FALSE(first.ClosedWithin(milliseconds(100)));
    // Held by pointer so that it can be closed midway, while the others stay open to the end of
    // the test.
    auto fourth = std::make_unique<RawConnection>(server.Port(), "127.0.4.2");
    RawConnection fifth(server.Port(), "127.0.4.3");
    EXPECT_FALSE(fifth.ClosedWithin(milliseconds(100))) << "another address gets in";
    RawConnection beyond(server.Port(), "127.0.4.4");
    EXPECT_TRUE(beyond.ClosedWithin(seconds(10))) << "past the bound of all";

    // Once one closes, a new one is served.
    fourth.reset();
    int status = 0;
    // The server may take a moment to notice that a connection has gone, so a refused attempt is
    // repeated, up to 100 times with a pause of 100 ms.
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        RawConnection again(server.Port(), "127.0.4.5");
        again.Send(
            "POST /api/v1/auth/login HTTP/1.1\r\nHost: t\r\nConnection: close\r\nContent-Length: 16\r\n\r\n"
            R"({"type":"guest"})");
        status = again.Status();
        if (status != 200) std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_EQ(status, 200);
}

}  // namespace
}  // namespace ulvo::testing
