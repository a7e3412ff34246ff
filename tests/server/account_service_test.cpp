// The server's accounting over real HTTP: what it credits, what it refuses, and exact balances
// when many requests of one account race.
#include "server/account_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "numbers/game_formulas.h"
#include "server/game_content.h"
#include "server_test_client.h"

namespace ulvo::testing {
namespace {

using server::ServerSettings;

ServerSettings WithDeveloperCredits() {
    ServerSettings settings;
    settings.debugRewards = true;
    // The race below sends more than a player's burst.
    settings.perToken = {};
    settings.perAddress = {};
    return settings;
}

class AccountServiceTest : public ::testing::Test {
protected:
    Answer Reward(const std::string& kind, const std::string& id, int amount = 0) {
        return client_.Post("rewards", {{"kind", kind}, {"id", id}, {"amount", amount}}, token_);
    }
    Answer Stage(int stage) { return client_.Post("coins", {{"stage", stage}, {"wave", 0}, {"coin", 0}}, token_); }
    json Profile() { return client_.Get("profile", token_).body["data"]; }
    std::string Points() { return Profile()["certificates"][1]["pivot"]["amount"]; }
    std::string Diamonds() { return Profile()["certificates"][0]["pivot"]["amount"]; }
    // The hero's row as the profile answers it: owned ({"star", "shard"}) or held toward unlocking.
    json HeroState(const std::string& slug) {
        const json data = Profile();
        for (const json& hero : data["heroes"])
            if (hero["slug"] == slug)
                return {{"owned", true},
                        {"star", hero["pivot"]["current_star"]},
                        {"shard", hero["pivot"]["current_shard"]}};
        for (const json& hero : data["barracks"])
            if (hero["slug"] == slug) return {{"owned", false}, {"shard", hero["shard"]}};
        return {{"owned", false}, {"shard", 0}};
    }

    RunningServer server_{WithDeveloperCredits()};
    ApiClient client_ = server_.Client();
    std::string token_ = client_.Guest();
};

TEST_F(AccountServiceTest, APrestigePaysTheStoredStageOnceAndStartsTheRunOver) {
    // A stage-1 guest claiming a far stage earns nothing, however often.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client_.Post("prestige", {{"stage", 1000000}}, token_).status, 400);
    EXPECT_EQ(Points(), "0");

    ASSERT_EQ(client_.Post("coins", {{"stage", 60}, {"wave", 3}, {"coin", 777}}, token_).status, 200);
    ASSERT_EQ(client_.Post("skills/upgrade", {{"skill_slug", "war-cry"}, {"level", 9}, {"coin", 0}}, token_).status,
              200);
    const Answer first = client_.Post("prestige", {{"stage", 60}}, token_);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["data"]["amount"], 10);
    const json profile = Profile();
    EXPECT_EQ(profile["profile"]["stage"], 1);
    EXPECT_EQ(profile["profile"]["wave"], 0);
    EXPECT_EQ(profile["profile"]["coin"], 0);
    EXPECT_EQ(profile["commons"][6]["pivot"]["level"], 1);
    // The same prestige again finds stage 1.
    const Answer replay = client_.Post("prestige", {{"stage", 60}}, token_);
    EXPECT_EQ(replay.status, 400);
    EXPECT_NE(replay.body["message"].get<std::string>().find("stage"), std::string::npos);
    EXPECT_EQ(Points(), "10");
    // A claim below the stored stage pays the stage claimed.
    ASSERT_EQ(Stage(70).status, 200);
    EXPECT_EQ(client_.Post("prestige", {{"stage", 30}}, token_).body["data"]["amount"], 15);
}

TEST_F(AccountServiceTest, UpdatesForHeroesAndArtifactsNotOwnedAreRefusedNamingTheField) {
    struct Case {
        const char* path;
        json body;
        const char* field;
    };
    const Case cases[] = {
        {"heroes/upgrade", {{"hero_slug", "vorel"}, {"level", 3}, {"coin", 0}}, "hero_slug"},
        {"barracks/upgrade", {{"hero_slug", "vorel"}, {"star", 2}, {"coin", 0}}, "hero_slug"},
        {"artifacts/4/buy", {{"level", 2}, {"point", 0}}, "artifact"},
    };
    ASSERT_EQ(Reward("debug-shards", "vorel", 9).status, 200);  // held toward unlocking, not owned
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer answer = client_.Post(c.path, c.body, token_);
        EXPECT_EQ(answer.status, 400);
        EXPECT_NE(answer.body["message"].get<std::string>().find(c.field), std::string::npos) << answer.body;
    }
    EXPECT_TRUE(Profile()["heroes"].empty());
    EXPECT_TRUE(Profile()["artifacts"].empty());
}

TEST_F(AccountServiceTest, TheTenthShardUnlocksAHeroAndEvolutionsSpendItsShards) {
    ASSERT_EQ(Reward("debug-shards", "kessa", 9).status, 200);
    EXPECT_EQ(HeroState("kessa"), (json{{"owned", false}, {"shard", 9}}));
    ASSERT_EQ(Reward("debug-shards", "kessa", 36).status, 200);
    EXPECT_EQ(HeroState("kessa"), (json{{"owned", true}, {"star", 1}, {"shard", 35}}));
    const auto evolve = [&](int star) {
        return client_.Post("barracks/upgrade", {{"hero_slug", "kessa"}, {"star", star}, {"coin", 0}}, token_).status;
    };
    EXPECT_EQ(evolve(2), 200);
    EXPECT_EQ(HeroState("kessa"), (json{{"owned", true}, {"star", 2}, {"shard", 5}}));
    EXPECT_EQ(evolve(2), 200);  // sent twice: nothing more is spent
    EXPECT_EQ(evolve(4), 400);  // two stars at once
    EXPECT_EQ(evolve(3), 400);  // 5 shards, 60 needed
    EXPECT_EQ(HeroState("kessa"), (json{{"owned", true}, {"star", 2}, {"shard", 5}}));
    // An owned hero's level is taken as sent.
    EXPECT_EQ(client_.Post("heroes/upgrade", {{"hero_slug", "kessa"}, {"level", 12}, {"coin", 0}}, token_).status, 200);
}

TEST_F(AccountServiceTest, RewardsPayWithinTheirLimits) {
    // A quest from its stage, once in each run.
    ASSERT_EQ(Stage(5).status, 200);
    const Answer quest = Reward("quest", "get_vorel");
    ASSERT_EQ(quest.status, 200);
    EXPECT_EQ(quest.body["data"]["granted"], (json::array({{{"slug", "vorel"}, {"shard", 10}}})));
    EXPECT_EQ(HeroState("vorel"), (json{{"owned", true}, {"star", 1}, {"shard", 0}}));
    EXPECT_EQ(Reward("quest", "get_vorel").status, 400);
    ASSERT_EQ(Stage(30).status, 200);
    ASSERT_EQ(client_.Post("prestige", {{"stage", 30}}, token_).status, 200);
    ASSERT_EQ(Stage(5).status, 200);
    EXPECT_EQ(Reward("quest", "get_vorel").status, 200);  // a new run

    // A dungeon from its stage, as many wins as its card has entries, refilled by a new start.
    ASSERT_EQ(Stage(14).status, 200);
    EXPECT_EQ(Reward("dungeon", "1").status, 400);
    ASSERT_EQ(Stage(15).status, 200);
    for (int win = 0; win < 3; ++win) {
        const Answer answer = Reward("dungeon", "1");
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body["data"]["granted"].size(), 3U);  // the dungeon's baseRewards
    }
    EXPECT_EQ(Reward("dungeon", "1").status, 400);
    ASSERT_EQ(client_.Get("profile", token_).status, 200);  // the game starts again
    EXPECT_EQ(Reward("dungeon", "1").status, 200);

    // Six adverts per start, three diamonds for the diamond advert.
    ASSERT_EQ(client_.Get("profile", token_).status, 200);
    const std::string before = Diamonds();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Reward("advert", "diamond_1").status, 200);
    const Answer shard = Reward("advert", "shard");
    ASSERT_EQ(shard.status, 200);
    EXPECT_EQ(shard.body["data"]["granted"].size(), 1U);
    EXPECT_EQ(Reward("advert", "diamond_1").status, 400);
    EXPECT_EQ(std::stoi(Diamonds()), std::stoi(before) + 15);
}

TEST_F(AccountServiceTest, RollsAndArtifactLevelsPayTheServersPrices) {
    const auto content = server::GameContent::Installed();
    const server::ArtifactEntry* artifact = content.FindArtifact(1);
    ASSERT_NE(artifact, nullptr);
    ASSERT_EQ(Reward("debug-points", "", 100).status, 200);
    const Answer roll = client_.Post("artifacts/roll", {{"artifact_id", 1}}, token_);
    ASSERT_EQ(roll.status, 200);
    EXPECT_EQ(roll.body["data"]["certificates"][1]["pivot"]["amount"], "99");             // the first roll costs 1
    EXPECT_EQ(client_.Post("artifacts/roll", {{"artifact_id", 1}}, token_).status, 400);  // owned already
    EXPECT_EQ(
        client_.Post("artifacts/roll", {{"artifact_id", 2}}, token_).body["data"]["certificates"][1]["pivot"]["amount"],
        "97");  // then 2

    // Levels 1 to 3: the prices of levels 1 and 2, whatever point the body claims.
    const BigInteger price = GameFormulas::GetUpgradeCost(1, artifact->generator, 1) +
                             GameFormulas::GetUpgradeCost(2, artifact->generator, 1);
    const Answer level = client_.Post("artifacts/1/buy", {{"level", 3}, {"point", 5000}}, token_);
    ASSERT_EQ(level.status, 200);
    EXPECT_EQ(level.body["data"]["certificates"][1]["pivot"]["amount"], (BigInteger(97) - price).ToString());
    // A level already held changes nothing; a level beyond the points is refused.
    EXPECT_EQ(client_.Post("artifacts/1/buy", {{"level", 2}, {"point", 0}}, token_).status, 200);
    EXPECT_EQ(client_.Post("artifacts/1/buy", {{"level", 900}, {"point", 0}}, token_).status, 400);
    EXPECT_EQ(Points(), (BigInteger(97) - price).ToString());
    EXPECT_EQ(Profile()["artifacts"][0]["pivot"]["level"], 3);
}

TEST(AccountServiceCredits, DeveloperCreditsNeedTheServersSetting) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        ServerSettings settings;
        settings.debugRewards = allowed;
        RunningServer server(settings);
        ApiClient client = server.Client();
        const std::string token = client.Guest();
        const Answer answer = client.Post("rewards", {{"kind", "debug-diamonds"}, {"id", ""}, {"amount", 1000}}, token);
        EXPECT_EQ(answer.status, allowed ? 200 : 400);
        EXPECT_EQ(client.Get("profile", token).body["data"]["certificates"][0]["pivot"]["amount"],
                  allowed ? "1000" : "300");
    }
}

// A local save taken over (saving switched to the server): only by a server that takes them, and
// only when the save is further along (the highest stage reached, then the prestige points).
TEST(AccountServiceImports, ASaveFurtherAlongIsTakenOverWhereTheServerTakesSaves) {
    const json save = {{"stage", 12},
                       {"highest_stage", 40},
                       {"diamonds", 75},
                       {"point", 6},
                       {"heroes", {{{"slug", "vorel"}, {"level", 9}, {"star", 2}, {"shard", 4}}}},
                       {"barracks", {{{"slug", "kessa"}, {"shard", 7}}}},
                       {"artifacts", {{{"id", 3}, {"level", 5}}}}};
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        ServerSettings settings;
        settings.acceptImports = accepted;
        RunningServer server(settings);
        ApiClient client = server.Client();
        const std::string token = client.Guest();
        const Answer answer = client.Post("account/import", save, token);
        ASSERT_EQ(answer.status, accepted ? 200 : 400) << answer.body;
        const json data = client.Get("profile", token).body["data"];
        if (!accepted) {
            EXPECT_EQ(data["profile"]["stage"], 1);
            continue;
        }
        EXPECT_EQ(answer.body["data"]["certificates"][1]["pivot"]["amount"], "6");
        EXPECT_EQ(data["profile"]["stage"], 12);
        EXPECT_EQ(data["profile"]["highest_stage"], 40);
        EXPECT_EQ(data["certificates"][0]["pivot"]["amount"], "75");
        EXPECT_EQ(data["heroes"][0]["pivot"]["current_star"], 2);
        EXPECT_EQ(data["barracks"], (json::array({{{"slug", "kessa"}, {"shard", 7}}})));
        EXPECT_EQ(data["artifacts"][0]["pivot"]["level"], 5);
        // The account is as far along now: the same save again, or one behind it, is refused.
        EXPECT_EQ(client.Post("account/import", save, token).status, 400);
        json behind = save;
        behind["highest_stage"] = 20;
        EXPECT_EQ(client.Post("account/import", behind, token).status, 400);
    }
}

// Eight clients of one account race prestiges, chests, rolls, quests and adverts; whichever
// order the engine commits them in, the balances are exactly what the successes paid for.
TEST_F(AccountServiceTest, EightThreadsRacingOneAccountEndWithExactBalances) {
    constexpr int THREADS = 8;
    std::atomic<int> prestiges{0}, chests{0}, rolls{0}, adverts{0}, quests{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            ApiClient client = server_.Client();
            const auto ok = [&](const char* path, const json& body) {
                return client.Post(path, body, token_).status == 200;
            };
            for (int i = 0; i < 3; ++i) {
                ok("coins", {{"stage", 60}, {"wave", 0}, {"coin", 0}});
                if (ok("prestige", {{"stage", 60}})) ++prestiges;
                if (ok("gacha", {{"chest_id", 1}})) ++chests;
                if (ok("artifacts/roll", {{"artifact_id", 1 + (t * 3 + i) % 16}})) ++rolls;
                if (ok("rewards", {{"kind", "advert"}, {"id", "diamond_1"}, {"amount", 0}})) ++adverts;
                ok("coins", {{"stage", 5}, {"wave", 0}, {"coin", 0}});
                if (ok("rewards", {{"kind", "quest"}, {"id", "get_vorel"}, {"amount", 0}})) ++quests;
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_GT(prestiges.load(), 0);
    EXPECT_EQ(adverts.load(), 6);
    BigInteger rollCosts(0);
    for (int owned = 0; owned < rolls.load(); ++owned) rollCosts += GameFormulas::GetFibonacci(owned);
    const json data = Profile();
    EXPECT_EQ(data["certificates"][1]["pivot"]["amount"], (BigInteger(10 * prestiges.load()) - rollCosts).ToString());
    EXPECT_EQ(data["certificates"][0]["pivot"]["amount"], std::to_string(300 + 3 * 6 - 50 * chests.load()));
    EXPECT_EQ(static_cast<int>(data["artifacts"].size()), rolls.load());
    // A quest pays once in each run, and each paid prestige starts a run.
    EXPECT_LE(quests.load(), prestiges.load() + 1);
    int shards = 0;
    for (const json& hero : data["heroes"]) shards += 10 + hero["pivot"]["current_shard"].get<int>();
    for (const json& hero : data["barracks"]) shards += hero["shard"].get<int>();
    EXPECT_EQ(shards, chests.load() + 10 * quests.load());
}

}  // namespace
}  // namespace ulvo::testing
