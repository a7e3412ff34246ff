// The logins against a scripted server: what is sent, what an answer changes, and what it must not.
#include <gtest/gtest.h>

#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "persistence/server_fixture.h"
#include "platform/store/preference_store.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"

namespace ulvo {
namespace {

// Drives RestManager's guest and account logins against a scripted server and checks both ends:
// the requests that arrive and the state the game holds afterwards. A press with a stored token
// first fetches the profile, may then refresh the token, and falls back to a fresh login when the
// server rejects both. A press without one posts the login at once. The answer is checked whole
// before it reaches the profile, the hero, the skills, the rosters and the token store. Since the
// stored token decides the path, the tests set or drop it before they press.
constexpr const char* LOGIN = "/api/v1/auth/login";
constexpr const char* PROFILE = "/api/v1/profile";
constexpr const char* REFRESH = "/api/v1/auth/refreshToken";

class LoginTest : public testing::ServerFixture {};

TEST_F(LoginTest, AGuestWithoutTokenPostsTheGuestBodyAndKeepsTokenEmailAndName) {
    server.Answer("POST", LOGIN, 200, Account("tok-guest").dump());
    // Run drives the task to its end, so the requests and the game's state can be read right after
    // it.
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, R"({"type":"guest"})");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].authorization, "") << "a login carries no token";
    EXPECT_TRUE(Rest().onLogin);
    EXPECT_EQ(Rest().currentStatus, 200);
    EXPECT_EQ(StoredToken(), "tok-guest");
    EXPECT_EQ(PreferenceStore::Default().GetString(PreferenceKeys::EMAIL), "guest1@example.org");
    EXPECT_EQ(PreferenceStore::Default().GetString(PreferenceKeys::NAME), "Guest 1");
    // The token is read back through StoredToken, while the email and name sit in PreferenceStore
    // under their own keys.
    EXPECT_FALSE(PreferenceStore::Default().HasKey(PreferenceKeys::TOKEN)) << "never in the plain preferences";
    EXPECT_FALSE(DimShown());
    EXPECT_NE(game.Log().find("Login Request Done"), std::string::npos);
}

TEST_F(LoginTest, AnAccountLoginSendsTheFormAndKeepsOnlyTheToken) {
    server.Answer("POST", LOGIN, 200, Account("tok-acc").dump());
    ASSERT_TRUE(Run(Rest().TolvikLogin("ann@example.org", "pw")));
    EXPECT_EQ(server.Requests().at(0).body, R"({"type":"tolvik","email":"ann@example.org","password":"pw"})");
    EXPECT_EQ(StoredToken(), "tok-acc");
    // The same Account answer made the guest login store an email, so its absence here shows that
    // an account login leaves that key alone.
    EXPECT_FALSE(PreferenceStore::Default().HasKey(PreferenceKeys::EMAIL));
}

TEST_F(LoginTest, AStoredTokenFetchesTheProfileWithTheBearerHeaderAndNeverLogsIt) {
    StoreToken("secret-token-42");
    // No answer is scripted for the login path: the stored token takes precedence over the typed
    // email and password, and the profile fetch is the single request.
    server.Answer("GET", PROFILE, 200, Account().dump());
    ASSERT_TRUE(Run(Rest().TolvikLogin("typed@example.org", "typed")));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, PROFILE);
    EXPECT_EQ(requests[0].authorization, "Bearer secret-token-42");
    EXPECT_TRUE(Rest().onLogin);
    // The log is searched for the token and for the header's scheme word, so a logged header would
    // be caught even with its token masked.
    EXPECT_EQ(game.Log().find("secret-token-42"), std::string::npos);
    EXPECT_EQ(game.Log().find("Bearer"), std::string::npos);
}

TEST_F(LoginTest, AFailedProfileFetchRefreshesOnceForAGuestAndForAnAccountOnlyOn401) {
    struct Case {
        bool account;
        int fetchStatus;
        size_t refreshes;
    };
    // A guest refreshes after either failure, 500 or 404. An account refreshes after 401 but not
    // after 404, where the login simply fails.
    for (const Case& c : {Case{false, 500, 1}, Case{false, 404, 1}, Case{true, 404, 0}, Case{true, 401, 1}}) {
        SCOPED_TRACE(::testing::Message() << (c.account ? "account " : "guest ") << c.fetchStatus);
        // A new responder for each case starts its request list empty, so the refresh count below
        // belongs to this case alone.
        testing::ScriptedResponder fresh;
        Rest().apiBase = fresh.BaseUrl();
        // The case without a refresh expects onLogin to be false, so a value left by an earlier
        // case must not survive into it.
        Rest().onLogin = false;
        StoreToken("old");
        // The refresh body is built from the stored email and name along with the old token, so
        // both need known values here.
        PreferenceStore::Default().SetString(PreferenceKeys::EMAIL, "e@x");
        PreferenceStore::Default().SetString(PreferenceKeys::NAME, "N");
        fresh.Answer("GET", PROFILE, c.fetchStatus);
        fresh.Answer("POST", REFRESH, 200, Account("renewed").dump());
        ASSERT_TRUE(Run(c.account ? Rest().TolvikLogin("a", "b") : Rest().GuestLogin()));
        ASSERT_EQ(fresh.Count("POST", REFRESH), c.refreshes);
        if (c.refreshes == 1) {
            // The refresh is the last request: its answer already carries the account, so no
            // second profile fetch follows. The old token travels both in the body and in the
            // header.
            EXPECT_EQ(fresh.Requests().back().body, R"({"email":"e@x","name":"N","token":"old"})");
            EXPECT_EQ(fresh.Requests().back().authorization, "Bearer old");
            EXPECT_EQ(StoredToken(), "renewed");
        } else {
            // With no refresh to overwrite it, currentStatus still holds the status of the profile
            // fetch.
            EXPECT_EQ(Rest().currentStatus, c.fetchStatus);
            EXPECT_FALSE(Rest().onLogin);
        }
    }
}

TEST_F(LoginTest, ATokenTheServerNoLongerKnowsIsDroppedAndThePressLogsInAfresh) {
    for (const bool account : {false, true}) {
        SCOPED_TRACE(account ? "account" : "guest");
        testing::ScriptedResponder fresh;
        Rest().apiBase = fresh.BaseUrl();
        Rest().onLogin = false;
        StoreToken("forgotten");
        // The three answers are met in this order within one press: the fetch gets 401, the
        // refresh gets 401, the token is dropped and the login succeeds. The player need not press
        // again.
        fresh.Answer("GET", PROFILE, 401);
        fresh.Answer("POST", REFRESH, 401);
        fresh.Answer("POST", LOGIN, 200, Account("new-token").dump());
        ASSERT_TRUE(Run(account ? Rest().TolvikLogin("ann@example.org", "pw") : Rest().GuestLogin()));
        EXPECT_TRUE(Rest().onLogin);
        ASSERT_EQ(fresh.Count("POST", LOGIN), 1u);
        EXPECT_EQ(fresh.Requests().back().authorization, "") << "the fresh login carries no token";
        // The fallback keeps the kind of login that was pressed, so an account still sends the
        // typed form and not the guest body.
        EXPECT_EQ(fresh.Requests().back().body,
                  account ? R"({"type":"tolvik","email":"ann@example.org","password":"pw"})" : R"({"type":"guest"})");
        EXPECT_EQ(StoredToken(), "new-token");
    }
}

TEST_F(LoginTest, TheAnswerSetsStageGoldKillsAndLevels) {
    struct Case {
        int wave;
        int kills;
    };
    // The wave becomes the kill count with a ceiling of 5: 9 and 6 both give 5, while 3 and 0 pass
    // unchanged.
    for (const Case& c : {Case{9, 5}, Case{3, 3}, Case{6, 5}, Case{0, 0}}) {
        SCOPED_TRACE(c.wave);
        nlohmann::json answer = Account();
        answer["data"]["profile"]["wave"] = c.wave;
        // The commons are read by position. Entry 0 is the slash mastery and is taken as it is, 12
        // staying 12. Entries 3 and 7 are skills, which the server holds one higher, so 1 becomes
        // 0 and 4 becomes 3.
        answer["data"]["commons"][0]["pivot"]["level"] = 12;
        answer["data"]["commons"][3]["pivot"]["level"] = 1;
        answer["data"]["commons"][7]["pivot"]["level"] = 4;
        server.Answer("POST", LOGIN, 200, answer.dump());
        // The login of the previous round stored a token. Left in place, it would turn this press
        // into a profile fetch, and the answer scripted for the login would not be used.
        DropToken();
        ASSERT_TRUE(Run(Rest().GuestLogin()));
        EXPECT_EQ(game.Game().enemiesKilled, c.kills);
        EXPECT_EQ(game.Game().level, 7);
        EXPECT_EQ(Profile().money, "1234");
        EXPECT_EQ(game.Game().playerHero->slashMastery, 12);
        EXPECT_EQ(SkillManager::Instance()->superiorStrikeLevel, 0) << "the server holds skills one higher";
        EXPECT_EQ(SkillManager::Instance()->doppelgangerLevel, 3);
        EXPECT_EQ(Profile().diamond, "55");
        EXPECT_EQ(Profile().prestigePoints, "66");
    }
}

TEST_F(LoginTest, AnAnswerThatDoesNotCheckAppliesNothing) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each case breaks one thing in an otherwise good answer. The amount 4294967296 is 2^32, which
    // would wrap to 0 if it were cut to 32 bits. A skill held at 0 would become level -1 after the
    // shift by one. A line break inside a token would start a new header line in later requests.
    const std::vector<Case> cases{
        {"seven commons", [](nlohmann::json& d) { d["commons"].erase(7); }},
        {"one certificate", [](nlohmann::json& d) { d["certificates"].erase(1); }},
        {"diamonds beyond 32 bits", [](nlohmann::json& d) { d["certificates"][0]["pivot"]["amount"] = "4294967296"; }},
        {"diamonds not decimal", [](nlohmann::json& d) { d["certificates"][0]["pivot"]["amount"] = "12abc"; }},
        {"stage 0", [](nlohmann::json& d) { d["profile"]["stage"] = 0; }},
        {"skill held at 0", [](nlohmann::json& d) { d["commons"][4]["pivot"]["level"] = 0; }},
        {"a hero with 9 stars",
         [](nlohmann::json& d) {
             // The roster entry is complete and its level is ordinary, so the star count of 9 is
             // what makes the answer fail.
             d["heroes"].push_back(
                 {{"slug", "vorel"}, {"pivot", {{"current_level", 3}, {"current_star", 9}, {"current_shard", 0}}}});
         }},
        {"a coin beyond 32 bits", [](nlohmann::json& d) { d["profile"]["coin"] = 5000000000LL; }},
        {"no commons", [](nlohmann::json& d) { d.erase("commons"); }},
        {"a token that would add a header",
         [](nlohmann::json& d) { d["profile"]["token"] = "abc\r\nX-Injected: yes"; }},
        {"a token with a space", [](nlohmann::json& d) { d["profile"]["token"] = "abc def"; }},
        {"an empty token", [](nlohmann::json& d) { d["profile"]["token"] = ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json answer = Account();
        // The spoiler receives the data object by reference, so it changes the answer that is
        // dumped and sent below.
        c.spoil(answer["data"]);
        testing::ScriptedResponder fresh;
        Rest().apiBase = fresh.BaseUrl();
        fresh.Answer("POST", LOGIN, 200, answer.dump());
        // The log grows over the whole loop. Remembering its length limits the search below to the
        // lines of this case, so an earlier case's message cannot satisfy it.
        const size_t logLines = game.log.size();
        ASSERT_TRUE(Run(Rest().GuestLogin()));
        EXPECT_FALSE(Rest().onLogin);
        // These are the values the game started with. Because a rejected answer changes none of
        // them and stores no token, the next case can begin without a reset, and its press goes to
        // the login path again.
        EXPECT_EQ(game.Game().level, 1);
        EXPECT_EQ(Profile().money, "0");
        EXPECT_EQ(Profile().diamond, "10");
        EXPECT_EQ(game.Game().playerHero->slashMastery, 1);
        EXPECT_TRUE(game.Registry().activeVarnHeroList.empty());
        EXPECT_EQ(StoredToken(), "");
        // A rejected answer must still take the dimmed overlay away, or the player would be left
        // behind it.
        EXPECT_FALSE(DimShown());
        std::string newLines;
        for (size_t i = logLines; i < game.log.size(); ++i) newLines += game.log[i] + "\n";
        EXPECT_NE(newLines.find("nothing of it is applied"), std::string::npos) << newLines;
        EXPECT_NE(newLines.find("Login Request Failed"), std::string::npos);
    }
}

// A token that an earlier run stored unchecked is never sent: no request carries a header it forges.
TEST_F(LoginTest, AStoredTokenOutsideTheTokenCharactersIsDroppedAndNeverSent) {
    // The carriage return and line feed would end the Authorization header early and let the rest
    // of the token pass as a header of its own.
    StoreToken("abc\r\nX-Injected: yes");
    server.Answer("POST", LOGIN, 200, Account("tok-clean").dump());
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    EXPECT_TRUE(Rest().onLogin);
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.authorization, "");
        for (const std::string& name : request.headerNames) EXPECT_NE(name, "X-Injected");
    }
    // Dropping the token happens before the first request, so the press goes straight to the login
    // without trying the profile.
    EXPECT_EQ(server.Count("GET", PROFILE), 0u);
    EXPECT_EQ(StoredToken(), "tok-clean");
    EXPECT_EQ(game.Log().find("X-Injected"), std::string::npos) << "no part of it reaches the log";
}

TEST_F(LoginTest, TwoQuickPressesSendOneLogin) {
    server.Answer("POST", LOGIN, 200, Account().dump());
    // Both tasks are started before either is waited for, which Run would not allow. The second
    // finds a login under way and ends without a request of its own.
    TaskHandle first = Rest().StartTask(Rest().GuestLogin());
    TaskHandle second = Rest().StartTask(Rest().GuestLogin());
    ASSERT_TRUE(game.Until([&] { return first.IsDone() && second.IsDone(); }, 30));
    EXPECT_EQ(server.Count("POST", LOGIN), 1u);
    EXPECT_TRUE(Rest().onLogin);
    // The running flag must be cleared once both tasks have ended, or later presses would be taken
    // for repeats.
    EXPECT_FALSE(Rest().LoginRunning());
}

TEST_F(LoginTest, ServerRostersUpdateWhatTheSaveRestoredInsteadOfDuplicatingIt) {
    // The hero starts at level 2 and the artifact at level 1, so the 9 and the 4 checked below can
    // come only from the answer.
    ASSERT_TRUE(OwnVorelAndArtifact12(2, 1));
    nlohmann::json answer = Account();
    answer["data"]["heroes"].push_back(
        {{"slug", "vorel"}, {"pivot", {{"current_level", 9}, {"current_star", 2}, {"current_shard", 7}}}});
    answer["data"]["artifacts"].push_back({{"id", 12}, {"pivot", {{"level", 4}}}});
    server.Answer("POST", LOGIN, 200, answer.dump());
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    // The answer is matched to the hero already owned by its slug and to the artifact by its id.
    // Appending instead would give two entries in each list.
    ASSERT_EQ(game.Registry().activeVarnHeroList.size(), 1u);
    const HeroActor* hero = game.Registry().activeVarnHeroList[0].Get();
    EXPECT_EQ(hero->level, 9);
    EXPECT_EQ(hero->starRating, 2);
    EXPECT_EQ(hero->shards, 7);
    const auto& owned = ArtifactManager::Instance()->activeArtifacts;
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].level, 4);
}

TEST_F(LoginTest, WithLocalSavingOnTheLoginKeepsTheProgressOfTheSave) {
    // With this switch on, the local save owns the progress: the login takes the token and the
    // logged-in state but leaves level, money, diamonds and heroes as they were.
    game.Game().localSaveEnabled = true;
    game.Game().level = 3;
    Profile().money = "42";
    const std::string diamonds = Profile().diamond;
    nlohmann::json answer = Account();
    // A hero that is not owned locally makes the check on the roster meaningful: the list must
    // stay empty although the answer offers one.
    answer["data"]["heroes"].push_back(
        {{"slug", "vorel"}, {"pivot", {{"current_level", 9}, {"current_star", 2}, {"current_shard", 7}}}});
    server.Answer("POST", LOGIN, 200, answer.dump());
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    EXPECT_TRUE(Rest().onLogin);
    EXPECT_EQ(StoredToken(), "tok-1");
    EXPECT_EQ(game.Game().level, 3);
    EXPECT_EQ(Profile().money, "42");
    EXPECT_EQ(Profile().diamond, diamonds);
    EXPECT_TRUE(game.Registry().activeVarnHeroList.empty());
}

TEST_F(LoginTest, AnUnreachableServerFailsTheLoginWithStatusZero) {
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails and
    // there is no HTTP status to report, which leaves 0.
    Rest().apiBase = "http://127.0.0.1:1/";
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    EXPECT_FALSE(Rest().onLogin);
    EXPECT_EQ(Rest().currentStatus, 0);
    EXPECT_FALSE(DimShown());
}

}  // namespace
}  // namespace ulvo
