// How the simulated player spends: the strategies of ulvo-tool simulate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/player_move.h"

namespace ulvo::tool {

struct SimStrategy {
    enum class Kind { SlashOnly, Greedy, HeroesFirst, PrestigeAt, Player };

    Kind kind = Kind::Greedy;
    int32_t prestigeStage = 0;  // PrestigeAt: the stage at which the player prestiges

    // slash-only: only slash levels. greedy: whatever adds the most damage per second per gold
    // (the main hero's rows and the heroes' levels), saving up for it. heroes-first: the cheapest
    // hero level, slash levels until a hero joins. prestige-at N: greedy, prestiging whenever
    // stage N is reached and spending the points on artifact rolls. All but slash-only summon a
    // hero as soon as it joins (its first level is free). player: plays as a good player does
    // (GoodPlayer, good_player.h).
    //
    // Parse reads "slash-only", "greedy", "heroes-first", "prestige-at N" (also "prestige-at=N")
    // or "player"; throws ToolError for anything else.
    static SimStrategy Parse(const std::string& text);
    std::string Name() const;
};

// What the player sees when it decides: the tap rate it keeps up and whether it learns skills.
struct SpendingHabits {
    double tapsPerSecond = 5;
    bool skills = false;
};

// The next purchase the strategy wants, or nothing (it saves up, or nothing is for sale).
// Reads the live game; the caller makes the move and asks again while moves succeed. The player
// strategy decides in GoodPlayer instead (nothing here).
std::optional<PlayerMove> NextPurchase(const SimStrategy& strategy, const SpendingHabits& habits);

// Whether the player calls the boss again after it escaped: when the damage it expects to deal in
// the boss's time covers the boss's health, or when it has waited BOSS_PATIENCE seconds.
bool ReadyForBoss(const SpendingHabits& habits, double secondsWaiting);
inline constexpr double BOSS_PATIENCE = 60;

}  // namespace ulvo::tool
