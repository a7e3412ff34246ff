// The progress the game sends: the save's chain of updates, the prestige and the chest purchase,
// against a scripted server for what it must send and against the embedded server for the round trip.
#include <gtest/gtest.h>

#include "battle/hero_actor.h"
#include "battle/skill_manager.h"
#include "numbers/game_formulas.h"
#include "persistence/server_fixture.h"
#include "progression/artifact_manager.h"
#include "progression/prestige_points.h"
#include "progression/resource_manager.h"
#include "server/embedded_server.h"

namespace ulvo {
namespace {

class UpdatesTest : public testing::ServerFixture {};

TEST_F(UpdatesTest, TheSaveSendsCoinsTheEightUpgradesEachHeroThenEachArtifactInOrder) {
    StoreToken("t9");
    game.Game().level = 14;
    game.Game().enemiesKilled = 8;
    Profile().money = "99999999999";  // beyond 32 bits
    Profile().prestigePoints = "321";
    game.Game().playerHero->slashMastery = 6;
    SkillManager::Instance()->warCryLevel = 2;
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
    EXPECT_EQ(server.Count("POST", "/api/v1/skills/upgrade"), 8u);
    EXPECT_EQ(Rest().RequestsInFlight(), 0);
}

TEST_F(UpdatesTest, APrestigeTakesTheServersTotalOrCreditsTheLocalPointsOnce) {
    Profile().prestigePoints = "100";
    server.Answer("POST", "/api/v1/prestige", 500);
    ASSERT_TRUE(Run(Rest().UpdatePrestige(40)));
    EXPECT_EQ(PrestigePoints::Get(), BigInteger(100) + GameFormulas::CalculatePrestigePoint(40));
    EXPECT_EQ(Rest().currentStatus, 500);
    EXPECT_EQ(server.Requests().back().body, R"({"stage":40})");

    testing::ScriptedResponder answering;
    Rest().apiBase = answering.BaseUrl();
    answering.Answer("POST", "/api/v1/prestige", 200,
                     R"({"status":true,"code":201,"message":"","data":{"amount":777}})");
    ASSERT_TRUE(Run(Rest().UpdatePrestige(40)));
    EXPECT_EQ(PrestigePoints::Get(), BigInteger(777));
    EXPECT_EQ(Rest().currentStatus, 201);
}

TEST_F(UpdatesTest, AChestPurchaseTakesTheServersBalanceAndAFailedOneChangesNothing) {
    std::vector<std::optional<std::vector<std::string>>> answers;
    auto answered = [&](const std::optional<std::vector<std::string>>& slugs) { answers.push_back(slugs); };
    server.Answer("POST", "/api/v1/gacha", 200,
                  R"({"code":200,"data":{"certificate":{"pivot":{"amount":"3"}},"result":["vorel"]}})");
    server.Answer("POST", "/api/v1/gacha", 503);
    ASSERT_TRUE(Run(Rest().StoreGacha(4, answered)));
    EXPECT_EQ(Profile().diamond, "3");
    EXPECT_EQ(server.Requests().back().body, R"({"chest_id":4})");
    ASSERT_TRUE(Run(Rest().StoreGacha(4, answered)));
    EXPECT_EQ(Profile().diamond, "3");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::vector<std::string>{"vorel"});
    EXPECT_EQ(answers[1], std::nullopt);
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
        EXPECT_EQ(answers.back(), std::nullopt);
    }
}

TEST_F(UpdatesTest, TheSavedProgressComesBackWithTheNextLoginFromTheEmbeddedServer) {
    std::string error;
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
    ASSERT_TRUE(Run(Rest().UpdatePrestige(40)));
    const std::string points = Profile().prestigePoints;
    EXPECT_NE(points, "0") << "the server's total after a prestige from stage 40";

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
    EXPECT_EQ(SkillManager::Instance()->superiorStrikeLevel, 2);
    EXPECT_EQ(Profile().prestigePoints, points) << "the server kept the prestige total";
}

}  // namespace
}  // namespace ulvo
