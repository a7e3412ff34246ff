// The API over HTTP: every endpoint's statuses and envelopes, the answers' shapes, the rules on
// balances, tokens and their rotation, limits, the listening address, TLS, and a PostgreSQL that
// cannot be reached yet.
#include "server/api_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "server/account_service.h"
#include "server/api_router.h"
#include "server/game_content.h"
#include "server/open_database.h"
#include "server/schema_migrations.h"
#include "server_test_client.h"

namespace ulvo::testing {
namespace {

using server::ServerSettings;

// Picks the token ExpectEveryCase sends with a case: Valid logs in a new guest, Unknown is a
// well-shaped token that was not issued, Malformed is text of the wrong shape, and None is an
// empty string, for which the in-process sender adds no Authorization header.
enum class Auth { Valid, None, Unknown, Malformed };

// One row of the table below, sent once over HTTP and once straight into the router. The rows are
// brace-initialised by position, so a new field has to go at the end or every row shifts.
struct RequestCase {
    const char* name;
    const char* method;
    // Relative to the API root: the in-process test puts "/api/v1/" in front itself.
    const char* path;
    // Raw text rather than a json value, so that a row can send a cut-off object, an array or
    // nothing at all.
    const char* body;
    Auth auth;
    // Expected twice over: as the answer's HTTP status and as the envelope's "code".
    int status;
};

// What each endpoint answers for a fresh guest's request; the login endpoints' bodies are
// checked further down.
const RequestCase REQUEST_CASES[] = {
    {"coins", "POST", "coins", R"({"stage":12,"wave":3,"coin":500})", Auth::Valid, 200},
    {"coins wave above the kill cap", "POST", "coins", R"({"stage":12,"wave":6,"coin":500})", Auth::Valid, 400},
    {"coins stage 0", "POST", "coins", R"({"stage":0,"wave":0,"coin":0})", Auth::Valid, 400},
    {"coins negative gold", "POST", "coins", R"({"stage":3,"wave":0,"coin":-1})", Auth::Valid, 400},
    {"coins stage as text", "POST", "coins", R"({"stage":"3","wave":0,"coin":0})", Auth::Valid, 400},
    {"coins stage fractional", "POST", "coins", R"({"stage":1.5,"wave":0,"coin":0})", Auth::Valid, 400},
    {"coins stage past 32 bits", "POST", "coins", R"({"stage":2147483648,"wave":0,"coin":0})", Auth::Valid, 400},
    {"coins gold past 32 bits", "POST", "coins", R"({"stage":1,"wave":0,"coin":99999999999999999999})", Auth::Valid,
     400},
    {"coins field missing", "POST", "coins", R"({"stage":3,"coin":0})", Auth::Valid, 400},
    {"coins body not JSON", "POST", "coins", R"({"stage":)", Auth::Valid, 400},
    {"coins body an array", "POST", "coins", R"([3,0,0])", Auth::Valid, 400},
    {"coins body empty", "POST", "coins", "", Auth::Valid, 400},
    {"coins without a token", "POST", "coins", R"({"stage":3,"wave":0,"coin":0})", Auth::None, 401},
    {"coins with an unknown token", "POST", "coins", R"({"stage":3,"wave":0,"coin":0})", Auth::Unknown, 401},
    {"coins with a malformed token", "POST", "coins", R"({"stage":3,"wave":0,"coin":0})", Auth::Malformed, 401},
    {"skill", "POST", "skills/upgrade", R"({"skill_slug":"war-cry","level":3,"coin":0})", Auth::Valid, 200},
    {"mastery at 0", "POST", "skills/upgrade", R"({"skill_slug":"luck-mastery","level":0,"coin":0})", Auth::Valid, 200},
    {"skill below its stored 1", "POST", "skills/upgrade", R"({"skill_slug":"war-cry","level":0,"coin":0})",
     Auth::Valid, 400},
    {"skill past the ceiling", "POST", "skills/upgrade", R"({"skill_slug":"bulls-eye","level":1000002,"coin":0})",
     Auth::Valid, 400},
    {"skill unknown", "POST", "skills/upgrade", R"({"skill_slug":"fireball","level":1,"coin":0})", Auth::Valid, 400},
    {"skill SQL-looking", "POST", "skills/upgrade", R"({"skill_slug":"war-cry' OR '1'='1","level":1,"coin":0})",
     Auth::Valid, 400},
    {"hero not owned", "POST", "heroes/upgrade", R"({"hero_slug":"vorel","level":7,"coin":0})", Auth::Valid, 400},
    {"hero unknown", "POST", "heroes/upgrade", R"({"hero_slug":"nobody","level":7,"coin":0})", Auth::Valid, 400},
    {"hero SQL-looking", "POST", "heroes/upgrade",
     R"({"hero_slug":"vorel'); DROP TABLE heroes; --","level":1,"coin":0})", Auth::Valid, 400},
    {"hero negative level", "POST", "heroes/upgrade", R"({"hero_slug":"vorel","level":-1,"coin":0})", Auth::Valid, 400},
    {"barrack not owned", "POST", "barracks/upgrade", R"({"hero_slug":"kessa","star":2,"coin":0})", Auth::Valid, 400},
    {"barrack past five stars", "POST", "barracks/upgrade", R"({"hero_slug":"kessa","star":6,"coin":0})", Auth::Valid,
     400},
    {"artifact not owned", "POST", "artifacts/1/buy", R"({"level":4,"point":0})", Auth::Valid, 400},
    {"artifact unknown", "POST", "artifacts/999/buy", R"({"level":4,"point":0})", Auth::Valid, 400},
    {"artifact negative points", "POST", "artifacts/1/buy", R"({"level":4,"point":-5})", Auth::Valid, 400},
    {"artifact id not a number", "POST", "artifacts/one/buy", R"({"level":4,"point":0})", Auth::Valid, 404},
    {"prestige below 25", "POST", "prestige", R"({"stage":24})", Auth::Valid, 400},
    {"prestige above the stored stage", "POST", "prestige", R"({"stage":25})", Auth::Valid, 400},
    {"prestige without a token", "POST", "prestige", R"({"stage":25})", Auth::None, 401},
    {"gacha", "POST", "gacha", R"({"chest_id":2})", Auth::Valid, 200},
    {"gacha unknown chest", "POST", "gacha", R"({"chest_id":99})", Auth::Valid, 400},
    {"roll without points", "POST", "artifacts/roll", R"({"artifact_id":1})", Auth::Valid, 400},
    {"roll of an unknown artifact", "POST", "artifacts/roll", R"({"artifact_id":999})", Auth::Valid, 400},
    {"advert diamonds", "POST", "rewards", R"({"kind":"advert","id":"diamond_1","amount":0})", Auth::Valid, 200},
    {"advert shard", "POST", "rewards", R"({"kind":"advert","id":"shard","amount":0})", Auth::Valid, 200},
    {"advert unknown", "POST", "rewards", R"({"kind":"advert","id":"jackpot","amount":0})", Auth::Valid, 400},
    {"quest below its stage", "POST", "rewards", R"({"kind":"quest","id":"get_vorel","amount":0})", Auth::Valid, 400},
    {"quest that pays nothing", "POST", "rewards", R"({"kind":"quest","id":"reach_25","amount":0})", Auth::Valid, 400},
    {"dungeon below its stage", "POST", "rewards", R"({"kind":"dungeon","id":"1","amount":0})", Auth::Valid, 400},
    {"dungeon unknown", "POST", "rewards", R"({"kind":"dungeon","id":"1x","amount":0})", Auth::Valid, 400},
    {"reward of an unknown kind", "POST", "rewards", R"({"kind":"gift","id":"x","amount":0})", Auth::Valid, 400},
    {"developer's credit, refused here", "POST", "rewards", R"({"kind":"debug-diamonds","id":"","amount":9})",
     Auth::Valid, 400},
    {"reward without a token", "POST", "rewards", R"({"kind":"advert","id":"shard","amount":0})", Auth::None, 401},
    {"profile", "GET", "profile", "", Auth::Valid, 200},
    {"profile with an unknown token", "GET", "profile", "", Auth::Unknown, 401},
    {"login of an unknown type", "POST", "auth/login", R"({"type":"admin"})", Auth::None, 400},
    {"login without a type", "POST", "auth/login", R"({"email":"a@b.c"})", Auth::None, 400},
    {"account login without a password", "POST", "auth/login", R"({"type":"tolvik","email":"a@b.c"})", Auth::None, 400},
    {"refresh with a malformed body", "POST", "auth/refreshToken", R"({"email":1})", Auth::Valid, 400},
    // An unknown or missing token is told before anything about the body.
    {"coins malformed with an unknown token", "POST", "coins", R"({"stage":)", Auth::Unknown, 401},
    {"coins out of bounds without a token", "POST", "coins", R"({"stage":0,"wave":0,"coin":0})", Auth::None, 401},
    {"hero unknown with a malformed token", "POST", "heroes/upgrade", R"({"hero_slug":"nobody","level":7,"coin":0})",
     Auth::Malformed, 401},
    {"refresh malformed with an unknown token", "POST", "auth/refreshToken", R"({"email":1})", Auth::Unknown, 401},
    {"refresh with an unknown token", "POST", "auth/refreshToken", R"({"email":"","name":"","token":""})",
     Auth::Unknown, 401},
    {"unknown path", "GET", "leaderboard", "", Auth::Valid, 404},
    {"known path, other method", "GET", "coins", "", Auth::Valid, 404},
};

// GoogleTest builds a new fixture for each TEST_F, so each test gets its own RunningServer with
// default settings. Tests that need other settings start their own server with TEST instead.
class ApiServerTest : public ::testing::Test {
protected:
    // Declared before client_, whose initialiser calls it; swapping the two would use a server
    // that is not constructed yet.
    RunningServer server_;
    ApiClient client_ = server_.Client();
};

// Sends each case through send (method, path, body, token) with the token its Auth names (a fresh
// guest's from guest) and checks its status and envelope.
void ExpectEveryCase(const std::function<Answer(const RequestCase&, const std::string&)>& send,
                     const std::function<std::string()>& guest) {
    // As long as an issued token (the guest login test below expects 64 characters), so the
    // Unknown rows test a lookup that finds nothing, while "not-a-token" already has the wrong
    // length.
    const std::string unknownToken(64, 'a');
    // Each Valid row logs in a new guest, so no row sees what an earlier one stored. "dungeon
    // below its stage" depends on this: it needs an account at stage 1, not the stage 12 that the
    // first row saves.
    for (const RequestCase& c : REQUEST_CASES) {
        SCOPED_TRACE(c.name);
        // guest() runs only for the Valid rows, because the conditional evaluates just the branch
        // it takes; the other rows create no account.
        const std::string token = c.auth == Auth::Valid       ? guest()
                                  : c.auth == Auth::Unknown   ? unknownToken
                                  : c.auth == Auth::Malformed ? "not-a-token"
                                                              : "";
        // The row goes out unchanged, and the checks after this hold for successes and refusals
        // alike: the same four envelope fields are expected at 200 and at 404.
        const Answer answer = send(c, token);
        EXPECT_EQ(answer.status, c.status);
        // An answer that is not a JSON object would make the string lookups below throw. ASSERT
        // returns from this helper at that point, so the remaining rows are not run.
        ASSERT_TRUE(answer.body.is_object()) << answer.body;
        // "status" is a boolean here, not the number: 200 gives true, while 400, 401 and 404 give
        // false.
        EXPECT_EQ(answer.body["status"], c.status < 400);
        EXPECT_EQ(answer.body["code"], c.status);
        EXPECT_TRUE(answer.body["message"].is_string());
        // Only the key's presence is checked, since refusals carry it too and its content differs
        // by endpoint.
        EXPECT_TRUE(answer.body.contains("data"));
    }
}

// Uses Send with the row's raw text instead of Post, which the other tests hand a json value and
// which therefore could not carry the malformed bodies.
TEST_F(ApiServerTest, EveryEndpointAnswersItsStatusInTheEnvelope) {
    ExpectEveryCase(
        [&](const RequestCase& c, const std::string& token) { return client_.Send(c.method, c.path, c.body, token); },
        [&] { return client_.Guest(); });
}

// The browser build calls the router in-process: every endpoint, check and answer as over HTTP.
TEST(ApiRouterInProcess, EveryEndpointAnswersAsOverHttp) {
    // The folder is handed to TestDatabaseUrl for this test's database and removed at the end, as
    // no RunningServer is there to provide one.
    const std::filesystem::path folder = PrivateFolder("router");
    ServerSettings settings;
    settings.db = TestDatabaseUrl(folder);
    settings.threads = 1;
    server::ApiRouter router(settings);
    // Stands in for the HTTP client: it builds the request by hand, lets the router answer it in
    // this process and turns the result into the same Answer type, so that ExpectEveryCase can
    // judge both routes by one table.
    const auto send = [&](const RequestCase& c, const std::string& token) {
        server::ApiRequest request{c.method, std::string("/api/v1/") + c.path, {}, c.body, ""};
        // The header is left out altogether for an empty token, which is how the None rows reach
        // the router as requests without a token.
        if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
        const server::ApiAnswer answer = router.Handle(request);
        // Parsing with exceptions off turns a body that is not JSON into a discarded value, which
        // then fails the is_object check under the row's name instead of ending the test with an
        // exception.
        return Answer{answer.status, json::parse(answer.body, nullptr, false)};
    };
    // The guest is made through the same send, so this test needs no HTTP at all. Only the method,
    // path and body of the row matter here; send does not read its name, auth or status.
    ExpectEveryCase(send, [&] {
        const RequestCase login{"guest", "POST", "auth/login", R"({"type":"guest"})", Auth::None, 200};
        return send(login, "").body["data"]["profile"]["token"].get<std::string>();
    });
    std::filesystem::remove_all(folder);
}

// Lists the keys in iteration order so that a test can compare the order too. The lists expected
// below are not alphabetical, so this relies on json being a type that keeps insertion order; with
// sorted keys the comparisons would fail.
std::vector<std::string> KeysOf(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Pins down the fresh account that other tests build on: stage 1, 300 diamonds, no points, no
// heroes, and the fixed positions in "commons" and "certificates" that they index by number.
TEST_F(ApiServerTest, GuestLoginAnswersTheAccountInTheClientsOrder) {
    const Answer login = client_.Post("auth/login", {{"type", "guest"}});
    ASSERT_EQ(login.status, 200);
    const json& data = login.body["data"];
    // Comparing vectors makes this check exact: an added, dropped or moved key fails it, as it
    // does for the two profile lists below.
    EXPECT_EQ(KeysOf(data),
              (std::vector<std::string>{"profile", "commons", "heroes", "artifacts", "certificates", "barracks"}));
    const json& profile = data["profile"];
    EXPECT_EQ(KeysOf(profile), (std::vector<std::string>{"id", "name", "email", "uuid", "stage", "wave", "coin",
                                                         "token", "highest_stage"}));
    // The default name is built from the account's own id, so a guest with id 17 is called
    // "Guest-17".
    EXPECT_EQ(profile["name"], "Guest-" + std::to_string(profile["id"].get<int64_t>()));
    EXPECT_EQ(profile["stage"], 1);
    EXPECT_EQ(profile["token"].get<std::string>().size(), 64U);

    std::vector<std::string> slugs;
    std::vector<int> levels;
    for (const json& common : data["commons"]) {
        slugs.push_back(common["slug"]);
        levels.push_back(common["pivot"]["level"]);
    }
    // The position counts, not just the presence: the save chain test reads commons[1] as
    // critical-mastery and commons[7] as doppelganger.
    EXPECT_EQ(slugs, (std::vector<std::string>{"common-damage", "critical-mastery", "luck-mastery", "superior-strike",
                                               "bulls-eye", "make-it-rain", "war-cry", "doppelganger"}));
    // Masteries as the game keeps them; skills one above the game's 0.
    EXPECT_EQ(levels, (std::vector<int>{1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(data["certificates"][0]["slug"], "diamond");
    // Amounts travel as text, so the comparison is with "300" and not 300; stage, wave and coin
    // are plain numbers.
    EXPECT_EQ(data["certificates"][0]["pivot"]["amount"], "300");
    EXPECT_EQ(data["certificates"][1]["slug"], "prestige-point");
    EXPECT_EQ(data["certificates"][1]["pivot"]["amount"], "0");
    EXPECT_TRUE(data["heroes"].empty());

    const Answer profileAnswer = client_.Get("profile", profile["token"]);
    // The profile endpoint differs from the login in one key: it leaves out "token" and has
    // "user_tolvik_id" in that place. A client therefore has to keep the token from its login or
    // refresh.
    EXPECT_EQ(KeysOf(profileAnswer.body["data"]["profile"]),
              (std::vector<std::string>{"id", "name", "email", "uuid", "stage", "wave", "coin", "user_tolvik_id",
                                        "highest_stage"}));
    // Both endpoints have to describe the skills identically, so the login's list, checked item by
    // item above, also vouches for this one.
    EXPECT_EQ(profileAnswer.body["data"]["commons"], data["commons"]);
}

// Sends one update of each kind and then reads them all back from a single profile, which shows
// what was stored rather than what each call answered. The order matters: heroes and the artifact
// must be owned before their upgrades are accepted.
TEST(ApiServerChain, TheSaveChainsUpdatesComeBackInTheProfile) {
    ServerSettings settings;
    // A new guest owns no hero and has no points; the debug credits below supply both, and they
    // are refused unless this is set.
    settings.debugRewards = true;
    RunningServer server(settings);
    ApiClient client_ = server.Client();
    const std::string token = client_.Guest();
    // Forty shards unlock a hero for 10 and leave 30, exactly the price of the second star. Vorel
    // spends them below; zemrik is never evolved and is there to show the order of the heroes.
    for (const char* hero : {"vorel", "zemrik"})
        ASSERT_EQ(client_.Post("rewards", {{"kind", "debug-shards"}, {"id", hero}, {"amount", 40}}, token).status, 200);
    // Pays for the roll and for the artifact's levels up to 6, both of which are charged in
    // prestige points.
    ASSERT_EQ(client_.Post("rewards", {{"kind", "debug-points"}, {"id", ""}, {"amount", 1000}}, token).status, 200);
    // The roll makes artifact 3 owned; without it the buy at the end of the chain would be
    // refused, as "artifact not owned" in the request table shows.
    ASSERT_EQ(client_.Post("artifacts/roll", {{"artifact_id", 3}}, token).status, 200);
    // Wave 5 is accepted here, while the request table has a wave of 6 refused as above the cap.
    ASSERT_EQ(client_.Post("coins", {{"stage", 42}, {"wave", 5}, {"coin", 123456}}, token).status, 200);
    ASSERT_EQ(
        client_.Post("skills/upgrade", {{"skill_slug", "critical-mastery"}, {"level", 9}, {"coin", 0}}, token).status,
        200);
    ASSERT_EQ(client_.Post("skills/upgrade", {{"skill_slug", "doppelganger"}, {"level", 4}, {"coin", 0}}, token).status,
              200);
    ASSERT_EQ(client_.Post("heroes/upgrade", {{"hero_slug", "zemrik"}, {"level", 3}, {"coin", 0}}, token).status, 200);
    ASSERT_EQ(client_.Post("heroes/upgrade", {{"hero_slug", "vorel"}, {"level", 8}, {"coin", 0}}, token).status, 200);
    ASSERT_EQ(client_.Post("barracks/upgrade", {{"hero_slug", "vorel"}, {"star", 2}, {"coin", 0}}, token).status, 200);
    // Jumps from the rolled level straight to 6 in one call. The "point" of 0 is only the client's
    // claim and does not decide the price.
    ASSERT_EQ(client_.Post("artifacts/3/buy", {{"level", 6}, {"point", 0}}, token).status, 200);

    const json data = client_.Get("profile", token).body["data"];
    EXPECT_EQ(data["profile"]["stage"], 42);
    EXPECT_EQ(data["profile"]["wave"], 5);
    EXPECT_EQ(data["profile"]["coin"], 123456);
    EXPECT_EQ(data["commons"][1]["pivot"]["level"], 9);
    EXPECT_EQ(data["commons"][7]["pivot"]["level"], 4);
    // Heroes in the content's order, whatever order they were sent in.
    ASSERT_EQ(data["heroes"].size(), 2U);
    EXPECT_EQ(data["heroes"][0]["slug"], "vorel");
    EXPECT_EQ(data["heroes"][0]["pivot"]["current_level"], 8);
    EXPECT_EQ(data["heroes"][0]["pivot"]["current_star"], 2);
    EXPECT_EQ(data["heroes"][0]["pivot"]["current_shard"], 0);  // 40 - 10 to unlock - 30 to evolve
    EXPECT_EQ(data["heroes"][1]["slug"], "zemrik");
    ASSERT_EQ(data["artifacts"].size(), 1U);
    EXPECT_EQ(data["artifacts"][0]["id"], 3);
    EXPECT_EQ(data["artifacts"][0]["pivot"]["level"], 6);
}

// Follows one guest's 300 diamonds through three chests: 300 - 50 = 250, 250 - 120 = 130, and the
// third chest's 300 is more than what is left.
TEST_F(ApiServerTest, GachaSpendsDiamondsAndGrantsTheShardsItNames) {
    const std::string token = client_.Guest();
    const auto content = server::GameContent::Installed();
    const Answer single = client_.Post("gacha", {{"chest_id", 1}}, token);  // 50 diamonds, one hero
    ASSERT_EQ(single.status, 200);
    EXPECT_EQ(single.body["data"]["result"].size(), 1U);
    EXPECT_EQ(single.body["data"]["certificate"]["pivot"]["amount"], "250");
    const Answer ten = client_.Post("gacha", {{"chest_id", 2}}, token);  // 120 diamonds, ten heroes
    ASSERT_EQ(ten.status, 200);
    EXPECT_EQ(ten.body["data"]["result"].size(), 10U);
    EXPECT_EQ(ten.body["data"]["certificate"]["slug"], "diamond");
    EXPECT_EQ(ten.body["data"]["certificate"]["pivot"]["amount"], "130");

    // Eleven shards, held toward unlocking (a hero that reached ten is owned with them spent).
    const json data = client_.Get("profile", token).body["data"];
    // The draws are random, so only the total can be checked. A hero still held counts its shards;
    // an owned one counts 10 more than it shows, for the unlock. If ten of the eleven went to one
    // hero, that is 10 + 0 for it and 1 for the other, again 11.
    int shards = 0;
    for (const json& hero : data["barracks"]) {
        // Each slug granted has to be one the installed content knows, whichever heroes were
        // drawn.
        EXPECT_NE(content.FindHero(hero["slug"].get<std::string>()), nullptr);
        shards += hero["shard"].get<int>();
    }
    for (const json& hero : data["heroes"]) shards += 10 + hero["pivot"]["current_shard"].get<int>();
    EXPECT_EQ(shards, 11);

    // 130 left: the 300-diamond chest is refused and nothing changes.
    const Answer refused = client_.Post("gacha", {{"chest_id", 3}}, token);
    EXPECT_EQ(refused.status, 400);
    // Read from a new profile request, so it shows that the refusal left the stored balance alone.
    EXPECT_EQ(client_.Get("profile", token).body["data"]["certificates"][0]["pivot"]["amount"], "130");
}

// A client whose refresh answer was lost still holds the old token: for the grace period it goes
// on working and rotates again, so that a guest (who has no password) is not locked out.
TEST(ApiServerTokens, ARotatedTokenWorksForTheGracePeriodOnly) {
    // With a grace of 60 seconds the old token still answers 200 straight after the rotation; with
    // 0 it is 401 at once. The test needs no waiting for either.
    struct Case {
        int64_t graceSeconds;
        int oldTokenStatus;
    };
    for (const Case c : {Case{60, 200}, Case{0, 401}}) {
        SCOPED_TRACE(c.graceSeconds);
        ServerSettings settings;
        settings.refreshGraceSeconds = c.graceSeconds;
        RunningServer server(settings);
        ApiClient client = server.Client();
        const std::string old = client.Guest();
        // The old token goes in the body as well as in the Authorization header, as a client's
        // refresh does.
        const json body = {{"email", ""}, {"name", ""}, {"token", old}};
        const Answer refreshed = client.Post("auth/refreshToken", body, old);
        ASSERT_EQ(refreshed.status, 200);
        const std::string fresh = refreshed.body["data"]["profile"]["token"];
        EXPECT_NE(fresh, old);
        // The new token is used before the old one is tried again, so the 200 expected for the old
        // one also shows that using its successor does not end the grace period.
        EXPECT_EQ(client.Get("profile", fresh).status, 200);
        EXPECT_EQ(client.Get("profile", old).status, c.oldTokenStatus);
        // The second rotation from the same old token, as from a client that never saw the first
        // answer. It follows the same rule as the profile request: 200 within the grace, 401
        // without.
        const Answer again = client.Post("auth/refreshToken", body, old);
        EXPECT_EQ(again.status, c.oldTokenStatus);
        // Only the 60-second case gets here; with no grace there is no second successor to read
        // from the body.
        if (again.status == 200) {
            const std::string other = again.body["data"]["profile"]["token"];
            EXPECT_NE(other, fresh);
            EXPECT_EQ(client.Get("profile", other).status, 200);
            EXPECT_EQ(client.Get("profile", fresh).status, 200) << "both successors work";
        }
    }
}

TEST(ApiServerTokens, AnExpiredTokenIsRefusedButRotatesWithinItsWindow) {
    // Expiry and the refresh window are separate: both cases use a token that has already expired,
    // and only the window decides whether it can still be exchanged.
    struct Case {
        int64_t windowSeconds;
        int refreshStatus;
    };
    for (const Case c : {Case{3600, 200}, Case{0, 401}}) {
        SCOPED_TRACE(c.windowSeconds);
        ServerSettings settings;
        settings.tokenLifetimeSeconds = 0;  // expired as soon as issued
        settings.refreshWindowSeconds = c.windowSeconds;
        RunningServer server(settings);
        ApiClient client = server.Client();
        const std::string token = client.Guest();
        // Refused in both cases, so the window lets an expired token through for the refresh alone
        // and not for other requests.
        EXPECT_EQ(client.Get("profile", token).status, 401);
        EXPECT_EQ(client.Post("auth/refreshToken", {{"email", ""}, {"name", ""}, {"token", token}}, token).status,
                  c.refreshStatus);
    }
}

TEST_F(ApiServerTest, AccountLoginRefusesWrongCredentialsWithStatus500) {
    const std::string email = "Player" + std::to_string(std::rand()) + "@example.org";
    {
        // Opens the running server's own database through its folder and adds the account
        // directly. The inner scope closes this second connection before the logins go over HTTP;
        // db and content are declared before the service that uses them, so they are destroyed
        // after it.
        ServerSettings settings;
        settings.db = TestDatabaseUrl(server_.Folder());
        auto db = server::OpenDatabase(settings.db, 1);
        const auto content = server::GameContent::Installed();
        server::AccountService service(*db, content, settings);
        // The logins below depend on this account, so a failure here ends the test.
        ASSERT_TRUE(service.AddEmailAccount(email, "correct horse"));
        // Adding the same address again is refused and leaves the first password in force: the
        // first case below still logs in with "correct horse".
        EXPECT_FALSE(service.AddEmailAccount(email, "again"));
    }
    struct Case {
        std::string email;
        std::string password;
        int status;
    };
    // Both the address as typed and its normalised form log in. A wrong password and an unknown
    // address get the same 500, and the SQL-looking text is just another address without an
    // account.
    const Case cases[] = {
        {email, "correct horse", 200},
        {server::AccountService::NormalisedEmail(email), "correct horse", 200},
        {email, "wrong horse", 500},
        {"nobody@example.org", "correct horse", 500},
        {"' OR '1'='1' --", "' OR '1'='1' --", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email + " / " + c.password);
        const Answer answer =
            client_.Post("auth/login", {{"type", "tolvik"}, {"email", c.email}, {"password", c.password}});
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body["code"], c.status);
        if (c.status == 200) {
            // The answer carries the normalised address in both successful cases, whichever form
            // was sent.
            EXPECT_EQ(answer.body["data"]["profile"]["email"], server::AccountService::NormalisedEmail(email));
        }
    }
}

TEST_F(ApiServerTest, OversizedBodiesAndStringsAreRefusedAndTheServerGoesOn) {
    const std::string token = client_.Guest();
    // Too large as a whole body: answered 413 and still in the usual envelope. The 5000-character
    // slug below fits within the body limit and is refused with 400 for the field instead.
    const Answer huge =
        client_.Post("heroes/upgrade", {{"hero_slug", std::string(20000, 'x')}, {"level", 1}, {"coin", 0}}, token);
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.body["code"], 413);
    const Answer longSlug =
        client_.Post("heroes/upgrade", {{"hero_slug", std::string(5000, 'x')}, {"level", 1}, {"coin", 0}}, token);
    EXPECT_EQ(longSlug.status, 400);
    // Gets 400 and not the 500 of a failed login, so the overlong address counts as a malformed
    // request rather than as wrong credentials.
    const Answer longEmail =
        client_.Post("auth/login", {{"type", "tolvik"}, {"email", std::string(4000, '@')}, {"password", "x"}});
    EXPECT_EQ(longEmail.status, 400);
    // The same token goes on working after the refusals, so they cost the guest neither the
    // session nor the connection to the server.
    EXPECT_EQ(client_.Get("profile", token).status, 200);
}

TEST(ApiServerLimits, RequestsPastTheBurstAreAnswered429) {
    struct Case {
        const char* name;
        ServerSettings settings;
    };
    ServerSettings perToken;
    // A burst of 3 for each token: the guest login carries no token, so the first three profile
    // requests use it up and the fourth gets 429.
    perToken.perToken = {0.001, 3};
    ServerSettings perAddress;
    // One more than above because the login comes from the same address and counts too: one login
    // and three profile requests make 4, and the fourth profile request is the fifth in all.
    perAddress.perAddress = {0.001, 4};
    for (const Case& c : {Case{"per token", perToken}, Case{"per address", perAddress}}) {
        SCOPED_TRACE(c.name);
        RunningServer server(c.settings);
        ApiClient client = server.Client();
        const std::string token = client.Guest();
        std::vector<int> statuses;
        for (int i = 0; i < 4; ++i) statuses.push_back(client.Get("profile", token).status);
        // Only the two ends are checked: the first request must pass, so the limit does not refuse
        // everything, and the last must be over it.
        EXPECT_EQ(statuses.back(), 429);
        EXPECT_EQ(statuses.front(), 200);
    }
}

TEST(ApiServerListen, LoopbackIsTheAddressRangeOrANameThatResolvesOnlyToIt) {
    struct Case {
        const char* host;
        bool loopback;
    };
    for (const Case c : {Case{"127.0.0.1", true}, Case{"127.200.3.4", true}, Case{"::1", true},
                         Case{"::ffff:127.0.0.1", true}, Case{"localhost", true}, Case{"128.0.0.1", false},
                         Case{"0.0.0.0", false}, Case{"::", false}, Case{"127.0.0.1 ", false}, Case{"", false}}) {
        // The quotes in the message make the trailing space and the empty host visible when a case
        // fails.
        EXPECT_EQ(server::ApiServer::IsLoopback(c.host), c.loopback) << '"' << c.host << '"';
    }
}

// The refusal comes from the constructor, so neither Bind nor Serve is called; the two
// constructions differ only in the insecure setting.
TEST(ApiServerListen, PlainHttpBeyondLoopbackNeedsInsecure) {
    const auto folder = PrivateFolder("listen");
    ServerSettings settings;
    settings.db = TestDatabaseUrl(folder);
    settings.listen = "0.0.0.0:0";
    EXPECT_THROW(server::ApiServer{settings}, std::runtime_error);
    settings.insecure = true;
    EXPECT_NO_THROW(server::ApiServer{settings});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::testing

namespace ulvo::testing {
namespace {

TEST(ApiServerTls, ServesHttpsWithTheGivenCertificate) {
    const auto folder = PrivateFolder("tls");
    const auto cert = folder / "cert.pem";
    const auto key = folder / "key.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    ServerSettings settings;
    settings.cert = cert;
    settings.key = key;
    RunningServer server(settings);

    httplib::SSLClient tls("127.0.0.1", server.Port());
    // A self-signed certificate is its own issuer, so giving it as the CA lets verification stay
    // on instead of being turned off for the test.
    tls.set_ca_cert_path(cert.c_str());
    tls.enable_server_certificate_verification(true);
    const auto answer = tls.Post("/api/v1/auth/login", R"({"type":"guest"})", "application/json");
    // The result is empty when the connection or the handshake fails, and reading its status would
    // then be invalid, so the test stops here with the client's error.
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    // Plain HTTP on the TLS port gets no answer.
    EXPECT_EQ(server.Client().Post("auth/login", {{"type", "guest"}}).status, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ulvo::testing

namespace ulvo::testing {
namespace {

// A server started while its PostgreSQL cannot be reached serves anyway: 503 for the endpoints,
// until the database can be used.
TEST(ApiServerDatabase, WhileThePostgresCannotBeReachedEndpointsAnswer503) {
    ServerSettings settings;
    // Nothing is expected to listen on port 1, so connecting fails; connect_timeout caps each
    // attempt at one second in case it is not refused at once.
    settings.db = "postgresql://postgres@127.0.0.1:1/ulvo?connect_timeout=1";
    RunningServer server(settings);
    ApiClient client = server.Client();
    const Answer login = client.Post("auth/login", {{"type", "guest"}});
    EXPECT_EQ(login.status, 503);
    EXPECT_EQ(login.body["code"], 503);
    // An unknown path is still 404 and not 503: whether the endpoint exists is decided without the
    // database.
    EXPECT_EQ(client.Get("leaderboard").status, 404);
}

// The same server URL on a database that appears later: waiting, then serving; and a database
// that appears with no schema ends serving with the reason.
class ApiServerWaiting : public ::testing::Test {
protected:
    // These tests create and rename databases, which needs a real PostgreSQL. GoogleTest still
    // calls TearDown after a skip; admin_ is null then, but created_ is empty, so the loop there
    // does not use it.
    void SetUp() override {
        url_ = TestDatabaseUrl(folder_);
        if (!server::IsPostgresUrl(url_)) GTEST_SKIP() << "needs ULVO_TEST_DB_URL";
        admin_ = server::OpenDatabase(url_, 1);
    }
    void TearDown() override {
        // IF EXISTS covers names that were handed out but never created or were renamed away, and
        // FORCE ends sessions that are still open, which would otherwise make PostgreSQL refuse
        // the drop.
        for (const std::string& name : created_) Admin("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        std::filesystem::remove_all(folder_);
    }

    // The test database's URL with another database name.
    std::string UrlOf(const std::string& name) const {
        // Replaces what lies between the last slash before the query and the query:
        // "u@h/main?host=/tmp" with "x" becomes "u@h/x?host=/tmp". Starting the search at the '?'
        // skips slashes within the query; without a query, npos makes it start from the end. The
        // URL has to name a database, or the slash found would belong to "//".
        const size_t query = url_.find('?');
        const size_t slash = url_.rfind('/', query);
        return url_.substr(0, slash + 1) + name + (query == std::string::npos ? "" : url_.substr(query));
    }
    std::string NewName() {
        // Recorded before anything is created, so TearDown drops the database even when a test
        // stops halfway. The name has only lowercase letters, digits and underscores, so it can
        // stand unquoted in the SQL.
        created_.push_back("ulvo_wait_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
        return created_.back();
    }
    void Admin(const std::string& sql) {
        // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block, so sql
        // should stay a single statement of this kind.
        admin_->Transact(server::TransactionKind::SingleWrite, [&](server::SqlSession& s) { s.Run(sql); });
    }

    std::filesystem::path folder_ = PrivateFolder("waiting");
    std::string url_;
    std::unique_ptr<server::Database> admin_;
    std::vector<std::string> created_;
};

TEST_F(ApiServerWaiting, ServesOnceTheDatabaseAppears) {
    const std::string name = NewName();
    ServerSettings settings;
    settings.db = UrlOf(name);
    RunningServer server(settings);
    ApiClient client = server.Client();
    // The PostgreSQL server answers but has no database of this name yet; that too counts as not
    // reachable for now, not as a final failure.
    EXPECT_EQ(client.Post("auth/login", {{"type", "guest"}}).status, 503);
    // Migrated under another name and renamed, so that it appears whole.
    const std::string staging = NewName();
    // Creating it directly under the awaited name would let the server find it before the
    // migrations ran and give up, as the next test shows.
    Admin("CREATE DATABASE " + staging);
    // The connection is a temporary that closes at the end of this statement. It has to be gone
    // before the rename, which PostgreSQL refuses while a session is connected to the database.
    server::SchemaMigrations::Apply(*server::OpenDatabase(UrlOf(staging), 1));
    Admin("ALTER DATABASE " + staging + " RENAME TO " + name);
    int status = 0;
    // Up to a hundred tries 100 ms apart, so about ten seconds plus the requests, for the server
    // to notice the database by itself; the loop ends at the first 200.
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        status = client.Post("auth/login", {{"type", "guest"}}).status;
    }
    EXPECT_EQ(status, 200);
}

TEST_F(ApiServerWaiting, ADatabaseWithoutTheSchemaEndsServing) {
    const std::string name = NewName();
    ServerSettings settings;
    settings.db = UrlOf(name);
    settings.listen = "127.0.0.1:0";
    settings.logRequests = false;
    // Uses ApiServer directly, because the test has to see Serve return on its own and then read
    // Failure.
    server::ApiServer server(settings);
    server.Bind();
    // Written by the serving thread and polled by this one, hence atomic.
    std::atomic<bool> finished{false};
    std::thread serving([&] {
        server.Serve();
        finished = true;
    });
    // Created empty and left without migrations, which is the state that should end the waiting.
    Admin("CREATE DATABASE " + name);
    for (int attempt = 0; attempt < 100 && !finished; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // If Serve has not returned after about ten seconds, it is told to stop; otherwise the join
    // below could block forever.
    if (!finished) server.Stop();
    serving.join();
    EXPECT_TRUE(finished.load());
    // Read after the join, so the serving thread can no longer be writing the reason. An empty
    // database counts as version 0.
    EXPECT_NE(server.Failure().find("schema is at version 0"), std::string::npos) << server.Failure();
}

}  // namespace
}  // namespace ulvo::testing
