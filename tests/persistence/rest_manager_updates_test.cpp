// The progress the game sends: the save's chain of updates, the outbox of transactions and the chest purchase,
// against a scripted server for what it must send and against the embedded server for the round trip.
#include <gtest/gtest.h>

#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "numbers/game_formulas.h"
#include "persistence/ledger.h"
#include "persistence/server_fixture.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "server/embedded_server.h"
#include "ui/barrack_card_hero.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// Covers what the game sends once it is logged in or saving: the chain of progress updates, the
// outbox of transactions and the chest purchase. SaveToServer walks the chain once. Ledger calls
// put a transaction in the outbox and start a sync, which sends progress ahead of the transaction
// and keeps it waiting if the server fails. Balances come from the answers, so the tests script a
// status and a body, wait until syncing stops, then compare both the requests sent and the
// profile. The last test replaces the scripted server with the embedded one to see the same values
// return.
class UpdatesTest : public testing::ServerFixture {};

TEST_F(UpdatesTest, TheSaveSendsCoinsTheEightUpgradesEachHeroThenEachArtifactInOrder) {
    StoreToken("t9");
    game.Game().level = 14;
    // Eight kills are sent as wave 5, the ceiling that the login also applies when it reads a
    // wave.
    game.Game().enemiesKilled = 8;
    Profile().money = "99999999999";  // beyond 32 bits
    Profile().prestigePoints = "321";
    game.Game().playerHero->slashMastery = 6;
    SkillManager::Instance()->warCryLevel = 2;
    // The two arguments are the levels of the hero and of the artifact, which return as 5 and 4 in
    // the last two requests.
    ASSERT_TRUE(OwnVorelAndArtifact12(5, 4));
    for (const char* path :
         {"/api/v1/coins", "/api/v1/skills/upgrade", "/api/v1/heroes/upgrade", "/api/v1/artifacts/12/buy"})
        server.Answer("POST", path, 200);
    const size_t logLines = game.log.size();
    ASSERT_TRUE(Run(Rest().SaveToServer()));

    const auto requests = server.Requests();
    std::vector<std::string> sent;
    for (const auto& r : requests) {
        sent.push_back(r.path + " " + r.body);
        EXPECT_EQ(r.authorization, "Bearer t9");
    }
    // Skills go out one higher than the game holds them: war cry at 2 is sent as 3 and the
    // untouched skills at 0 as 1. The first three upgrades are masteries and go out unshifted, so
    // slash mastery stays 6. Coins beyond 32 bits are lowered to 2147483647.
    const std::vector<std::string> expected{
        R"(/api/v1/coins {"stage":14,"wave":5,"coin":2147483647})",
        R"(/api/v1/skills/upgrade {"skill_slug":"common-damage","level":6,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"critical-mastery","level":0,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"luck-mastery","level":0,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"superior-strike","level":1,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"bulls-eye","level":1,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"make-it-rain","level":1,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"war-cry","level":3,"coin":0})",
        R"(/api/v1/skills/upgrade {"skill_slug":"doppelganger","level":1,"coin":0})",
        R"(/api/v1/heroes/upgrade {"hero_slug":"vorel","level":5,"coin":0})",
        R"(/api/v1/artifacts/12/buy {"level":4,"point":321})",
    };
    // Comparing the whole list fixes the order and the number of requests as well, so an extra or
    // repeated update fails too.
    EXPECT_EQ(sent, expected);
    std::string newLines;
    for (size_t i = logLines; i < game.log.size(); ++i) newLines += game.log[i] + "\n";
    EXPECT_NE(newLines.find("99999999999 do not fit 32 bits; 2147483647 is sent"), std::string::npos) << newLines;
    EXPECT_NE(newLines.find("Update Artifact Request Done"), std::string::npos);
}

TEST_F(UpdatesTest, AFailedUpdateEndsItsTaskAndTheChainGoesOn) {
    server.Answer("POST", "/api/v1/coins", 503);
    server.Answer("POST", "/api/v1/skills/upgrade", 200);
    ASSERT_TRUE(Run(Rest().SaveToServer()));
    // All eight upgrades are still sent after the coins were refused, and the in-flight count must
    // return to 0 so that nothing waits for a request that has ended.
    EXPECT_EQ(server.Count("POST", "/api/v1/skills/upgrade"), 8u);
    EXPECT_EQ(Rest().RequestsInFlight(), 0);
}

// The server keeps the record: a prestige waits in the outbox until the server has answered it,
// after the progress it is checked against, and only the answer credits the points.
TEST_F(UpdatesTest, APrestigeIsSentAfterItsProgressAndRetriedUntilTheServerAnswersIt) {
    Rest().onLogin = true;
    Profile().prestigePoints = "100";
    game.Game().level = 40;
    server.Answer("POST", "/api/v1/coins", 200);
    server.Answer("POST", "/api/v1/skills/upgrade", 200);
    // The first attempt meets the 503 and stays in the outbox; the attempt after RequestSync meets
    // the 200.
    server.Answer("POST", "/api/v1/prestige", 503);
    server.Answer("POST", "/api/v1/prestige", 200, R"({"status":true,"code":201,"message":"","data":{"amount":777}})");
    Ledger::Prestige(40);
    ASSERT_TRUE(game.Until([] { return !Rest().Syncing(); }, 10));
    EXPECT_EQ(Ledger::PrestigePoints(), BigInteger(100)) << "nothing is credited without the server's answer";
    EXPECT_EQ(Rest().TransactionsWaiting(), 1U);
    EXPECT_FALSE(Rest().SyncedAll());

    Rest().RequestSync();
    ASSERT_TRUE(game.Until([] { return !Rest().Syncing(); }, 10));
    // The amount in the answer is the new total and replaces the old one: 777, not 100 + 777.
    EXPECT_EQ(Ledger::PrestigePoints(), BigInteger(777));
    EXPECT_EQ(Rest().TransactionsWaiting(), 0U);
    std::vector<std::string> sent;
    for (const auto& r : server.Requests()) sent.push_back(r.path + " " + r.body);
    // The coins update carries stage 40 and must come before the prestige, because the server
    // checks the prestige against the stage it has on record.
    const std::vector<std::string> first{R"(/api/v1/coins {"stage":40,"wave":0,"coin":0})",
                                         R"(/api/v1/prestige {"stage":40})"};
    // The two attempts need at least four requests, a coins update and a prestige in each. Only
    // the opening pair is compared, as the order is what matters here.
    ASSERT_GE(sent.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2), first);
}

// Closing with local saving off waits for the outbox and the chain, a few seconds at most, and
// says in the log and in SaveBeforeQuit's result when the server could not be reached.
TEST_F(UpdatesTest, TheClosingWaitsForTheServerAndSaysWhenItCannotBeReached) {
    struct Case {
        int status;
        bool saved;
    };
    for (const Case c : {Case{200, true}, Case{503, false}}) {
        SCOPED_TRACE(c.status);
        server.Answer("POST", "/api/v1/coins", c.status);
        server.Answer("POST", "/api/v1/skills/upgrade", c.status);
        Rest().onLogin = true;
        // In the failing round a prestige is queued as well, so the closing has both an outbox
        // entry and a chain that cannot be delivered.
        if (c.status != 200) Ledger::Prestige(30);
        const size_t logLines = game.log.size();
        int frames = 0;
        // Closing is asked once per frame and stays true while the game still waits. The limit of
        // 1000 frames turns an endless wait into a failed check instead of a hung test.
        while (game.Game().Closing() && frames < 1000) {
            game.Frame();
            ++frames;
        }
        EXPECT_LT(frames, 1000) << "the closing ends by itself";
        EXPECT_FALSE(Rest().Syncing());
        EXPECT_EQ(game.Game().SaveBeforeQuit(), c.saved);
        std::string newLines;
        for (size_t i = logLines; i < game.log.size(); ++i) newLines += game.log[i] + "\n";
        // The comparison works both ways: the message must appear when the server failed and must
        // be missing when the save went through.
        EXPECT_EQ(newLines.find("could not reach the server before the game closed") != std::string::npos, !c.saved)
            << newLines;
    }
}

// A reward the server keeps: its answer's shards are granted (not the game's own draw), a refusal
// grants nothing, and a server of the original protocol (404) leaves the game to credit its draw.
TEST_F(UpdatesTest, ARewardGrantsTheServersAnswerNothingWhenRefusedAndItsOwnDrawAgainst404) {
    const VARNHero vorel = *game.Registry().GetRawVARNHero(std::string_view("vorel"));
    // The shards are read from the hero's barrack card. A missing card gives -1, which cannot be
    // mistaken for a card with 0 shards.
    const auto shardsOf = [&](const char* slug) {
        const VARNHero* hero = game.Registry().GetRawVARNHero(std::string_view(slug));
        const BarrackCard_Hero* card = UIManager::Instance()->GetBarrackHeroCard(hero->id, hero->rarity);
        return card ? card->shards : -1;
    };
    // The server grants kessa while the game's own draw below is vorel, so the shard counts tell
    // which of the two was credited.
    const std::string balances = R"({"code":200,"data":{"certificates":[{"pivot":{"amount":"12"}},)"
                                 R"({"pivot":{"amount":"3"}}],"granted":[{"slug":"kessa","shard":4}]}})";
    struct Case {
        int status;
        std::string body;
        int vorel, kessa;  // the shards shown after it
        bool presented;
    };
    // The counts are running totals, as the shards stay between rounds. The 200 gives kessa 4, the
    // 400 adds nothing, and the 404 credits the local draw, which brings vorel to 4 beside kessa's
    // 4.
    const Case cases[] = {{200, balances, 0, 4, true}, {400, "{}", 0, 4, false}, {404, "{}", 4, 4, true}};
    server.Answer("POST", "/api/v1/coins", 200);
    server.Answer("POST", "/api/v1/skills/upgrade", 200);
    Rest().onLogin = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.Answer("POST", "/api/v1/rewards", c.status, c.body);
        bool presented = false;
        Ledger::ClaimReward("advert", "shard", {{vorel, 4}}, [&](const Ledger::Grants&) { presented = true; });
        // The outbox must empty in every round: a refusal with 400 is an answer and settles the
        // transaction, unlike the 503 that keeps a prestige waiting.
        ASSERT_TRUE(game.Until([] { return !Rest().Syncing() && Rest().TransactionsWaiting() == 0; }, 10));
        EXPECT_EQ(shardsOf("vorel"), c.vorel);
        EXPECT_EQ(shardsOf("kessa"), c.kessa);
        EXPECT_EQ(presented, c.presented);
    }
    // The balance of 12 came with the first round, and neither the refusal nor the 404 may disturb
    // it.
    EXPECT_EQ(Profile().diamond, "12") << "the answer's balances";
    EXPECT_EQ(server.Count("POST", "/api/v1/rewards"), 3U);
}

// Every answer that sets a balance is range-checked: a diamond balance past 32 bits, signed or
// with leading zeros fails the answer whole.
TEST_F(UpdatesTest, AChestPurchaseTakesTheServersBalanceAndAnAnswerThatDoesNotCheckChangesNothing) {
    // An answer without a value stands for a failed purchase, which keeps it apart from a list
    // that is merely empty.
    std::vector<std::optional<std::vector<std::string>>> answers;
    auto answered = [&](const std::optional<std::vector<std::string>>& slugs) { answers.push_back(slugs); };
    const auto gacha = [](const std::string& amount) {
        return R"({"code":200,"data":{"certificate":{"pivot":{"amount":")" + amount + R"("}},"result":["vorel"]}})";
    };
    server.Answer("POST", "/api/v1/gacha", 200, gacha("3"));
    // 3000000000 is above the 32-bit maximum of 2147483647. The others fail for their sign, their
    // leading zeros or their sheer length, though some would parse to a small number.
    for (const char* bad :
         {"3000000000", "-5", "+5", "0005", "99999999999999999999999999999999999999999999999999999999"})
        server.Answer("POST", "/api/v1/gacha", 200, gacha(bad));
    server.Answer("POST", "/api/v1/gacha", 503);
    // Seven purchases use up the seven scripted answers in order: one good, five with a bad
    // balance and one 503.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Run(Rest().StoreGacha(4, answered)));
    // The first purchase set 3, and the six failures after it must leave that value alone.
    EXPECT_EQ(Profile().diamond, "3");
    EXPECT_EQ(server.Requests().back().body, R"({"chest_id":4})");
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0], std::vector<std::string>{"vorel"});
    for (size_t i = 1; i < answers.size(); ++i) EXPECT_EQ(answers[i], std::nullopt) << i;
    EXPECT_FALSE(DimShown());

    // A balance the profile cannot hold (found by server_answer_fuzz) is a failed purchase too:
    // stored, it would have failed the save's checks and been reset at the next start.
    for (const char* balance : {"99999999999", "-5", "007"}) {
        SCOPED_TRACE(balance);
        testing::ScriptedResponder odd;
        Rest().apiBase = odd.BaseUrl();
        odd.Answer("POST", "/api/v1/gacha", 200,
                   std::string(R"({"code":200,"data":{"certificate":{"pivot":{"amount":")") + balance +
                       R"("}},"result":["vorel"]}})");
        ASSERT_TRUE(Run(Rest().StoreGacha(4, answered)));
        EXPECT_EQ(Profile().diamond, "3");
        // The callback is still called for a failed purchase, so whoever waits for the chest
        // learns that nothing came.
        EXPECT_EQ(answers.back(), std::nullopt);
    }
}

TEST_F(UpdatesTest, TheSavedProgressComesBackWithTheNextLoginFromTheEmbeddedServer) {
    std::string error;
    // The database lies in the game's own data directory, and the server object lives to the end
    // of the test, so both logins meet the same records.
    auto embedded = server::EmbeddedServer::Start(game.dataDir / "ulvo-server.db", &error);
    ASSERT_NE(embedded, nullptr) << error;
    Rest().apiBase = embedded->BaseUrl();
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    ASSERT_TRUE(Rest().onLogin);
    const std::string token = StoredToken();
    EXPECT_FALSE(token.empty());

    game.Game().level = 12;
    game.Game().enemiesKilled = 4;
    Profile().money = "5000";
    game.Game().playerHero->slashMastery = 9;
    SkillManager::Instance()->superiorStrikeLevel = 2;
    ASSERT_TRUE(Run(Rest().SaveToServer()));
    // The prestige is claimed at stage 40, so the level is raised first: the sync reports the
    // current stage before it sends the transaction.
    game.Game().level = 40;
    Ledger::Prestige(40);
    ASSERT_TRUE(game.Until([] { return Rest().TransactionsWaiting() == 0 && !Rest().Syncing(); }, 10));
    const std::string points = Profile().prestigePoints;
    EXPECT_EQ(points, GameFormulas::CalculatePrestigePoint(40).ToString()) << "the server's total";
    // The sync has left stage 40 on the server. Saving 12 again puts back the stage that the login
    // below is expected to return.
    game.Game().level = 12;
    ASSERT_TRUE(Run(Rest().SaveToServer()));

    // The live values are overwritten with starting values, so what is found after the login can
    // have come only from the server.
    game.Game().level = 1;
    Profile().prestigePoints = "0";
    game.Game().enemiesKilled = 0;
    Profile().money = "0";
    game.Game().playerHero->slashMastery = 1;
    SkillManager::Instance()->superiorStrikeLevel = 0;
    ASSERT_TRUE(Run(Rest().GuestLogin()));
    EXPECT_EQ(StoredToken(), token) << "the stored token fetched the profile";
    EXPECT_EQ(game.Game().level, 12);
    EXPECT_EQ(game.Game().enemiesKilled, 4);
    EXPECT_EQ(Profile().money, "5000");
    EXPECT_EQ(game.Game().playerHero->slashMastery, 9);
    // The level makes the full round: 2 is sent as 3, stored, and lowered to 2 again when the
    // login reads it. A shift missing on either side would show here.
    EXPECT_EQ(SkillManager::Instance()->superiorStrikeLevel, 2);
    EXPECT_EQ(Profile().prestigePoints, points) << "the server kept the prestige total";
}

}  // namespace
}  // namespace ulvo
