// The rules of the credits that both sides count alike: what a quest, a dungeon win and an
// advert pay, how often the server grants them, and the shard thresholds of unlocking and
// evolving a hero.
#pragma once

#include <cstdint>
#include <string_view>

namespace ulvo::reward_rules {

// The kinds of POST rewards (B_ClaimReward::kind).
inline constexpr std::string_view QUEST = "quest";      // id: the quest's id
inline constexpr std::string_view DUNGEON = "dungeon";  // id: the dungeon's id in decimal
inline constexpr std::string_view ADVERT = "advert";    // id: the advert offer
// A developer's credits (debug commands): id the balance or the hero's slug, amount the value.
// The server grants them only when its setting debug_rewards is on.
inline constexpr std::string_view DEBUG_DIAMONDS = "debug-diamonds";  // sets the diamonds to amount
inline constexpr std::string_view DEBUG_POINTS = "debug-points";      // sets the prestige points to amount
inline constexpr std::string_view DEBUG_SHARDS = "debug-shards";      // grants amount shards of hero id

// The advert offers the server pays; the gold offer's coins reach it with the gold (coins).
inline constexpr std::string_view ADVERT_DIAMONDS = "diamond_1";
inline constexpr std::string_view ADVERT_SHARD = "shard";
// Diamonds of one diamond advert: the diamonds of its burst.
inline constexpr int32_t ADVERT_DIAMOND_COUNT = 3;
// Advert rewards per start of the game: the offers one run makes.
inline constexpr int32_t ADVERTS_PER_START = 6;
// Wins of one dungeon per start of the game: the entries its card shows.
inline constexpr int32_t DUNGEON_ENTRIES = 3;
// Shards one quest pays, of its hero.
inline constexpr int32_t QUEST_SHARDS = 10;

// Shards that unlock a hero not owned (the rest stay with it), and its star rating then.
inline constexpr int32_t UNLOCK_SHARDS = 10;
inline constexpr int32_t UNLOCKED_STARS = 1;
// Shards one evolution from s stars costs: EVOLVE_SHARDS_PER_STAR times s; at most MAX_STARS.
inline constexpr int32_t EVOLVE_SHARDS_PER_STAR = 30;
inline constexpr int32_t MAX_STARS = 5;

// The stage from which a prestige pays.
inline constexpr int32_t PRESTIGE_STAGE = 25;

}  // namespace ulvo::reward_rules
