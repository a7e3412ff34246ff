// The shard offer played through the built game: accept it, watch the house advert to its end,
// tap the capsule open; and the same with an advert provider that fails.
#include <gtest/gtest.h>

#include "scenario/scripted_run.h"

namespace ulvo::testing {
namespace {

// The shards the barracks show for a hero, from a dump.
int BarrackShards(const nlohmann::json& dump, const nlohmann::json& id, const nlohmann::json& rarity) {
    for (const nlohmann::json& card : dump["barracks"])
        if (card["id"] == id && card["rarity"] == rarity) return card["shards"].get<int>();
    return -1;
}

int AllBarrackShards(const nlohmann::json& dump) {
    int total = 0;
    for (const nlohmann::json& card : dump["barracks"]) total += card["shards"].get<int>();
    return total;
}

constexpr const char* kCapsule = "Game/MasterCanvas/GameMenu_20DecNEW/MainModalWindow/GachaAnimation";

constexpr const char* kAcceptShardOffer =
    "at 8 debug offer shard\n"
    "at 8.5 click Game/MasterCanvas/IngameUI_17Dec/Offers/FreeGacha\n"
    "at 9 tap 540 1000\n"  // a tap during the advert reaches nothing behind it
    "at 9 dump during.json\n";
constexpr const char* kEnd = "at 16 dump after.json\nat 16 quit\n";

// Closes the advert once its countdown (3 s) is over and taps the capsule open.
std::string WatchAndOpen() {
    std::string script = "at 12.5 click Game/MasterCanvas/HouseAdvert/Close\n";
    for (int i = 0; i < 6; ++i) script += "at " + std::to_string(13 + 0.3 * i) + " click " + kCapsule + "\n";
    return script;
}

TEST(AdvertOfferTest, AShardOfferWatchedToTheEndGrantsTheDrawnHerosShard) {
    const ScriptedRun run =
        RunScript("shard-offer", kAcceptShardOffer + WatchAndOpen() + kEnd, "--debug --advert-countdown 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& during = run.dumps.at("during.json");
    EXPECT_EQ(during["advert"]["rewarded"], "showing");
    EXPECT_EQ(during["enemy"]["health"], during["enemy"]["maxHealth"]);
    const nlohmann::json& after = run.dumps.at("after.json");
    const nlohmann::json& heroes = after["gacha"]["lastResult"]["heroes"];
    ASSERT_EQ(heroes.size(), 1u) << after["gacha"].dump();
    EXPECT_EQ(heroes[0]["shards"], 1);
    EXPECT_EQ(heroes[0]["rarity"], after["gacha"]["rarity"]);
    EXPECT_EQ(BarrackShards(after, heroes[0]["id"], heroes[0]["rarity"]), 1) << after["barracks"].dump();
    EXPECT_EQ(AllBarrackShards(after), 1);
    EXPECT_EQ(after["offers"]["count"], 0);  // a forced offer is not one of the timer's six
}

TEST(AdvertOfferTest, AProviderThatFailsToShowGrantsNothing) {
    const ScriptedRun run =
        RunScript("shard-offer-fails", std::string(kAcceptShardOffer) + kEnd, "--debug --advert-failure show");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.dumps.at("during.json")["advert"]["rewarded"], "showing");
    const nlohmann::json& after = run.dumps.at("after.json");
    EXPECT_TRUE(after["gacha"]["lastResult"]["heroes"].empty());
    EXPECT_EQ(AllBarrackShards(after), 0);
    EXPECT_EQ(after["gacha"]["state"], "closed");
    EXPECT_FALSE(after["offers"]["showing"]);
}

}  // namespace
}  // namespace ulvo::testing
