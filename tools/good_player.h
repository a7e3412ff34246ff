// The "player" strategy of ulvo-tool simulate: plays as a good player of the genre does.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "numbers/big_integer.h"
#include "sim_strategy.h"
#include "ui/player_move.h"

namespace ulvo::tool {

// Every round it first deals with what covers the battle (closes a watched advert, waits while a
// capsule or a result is shown; the taps open them), accepts the advert offer shown, prestiges
// when a new run would progress faster than this one, spends prestige points on artifact rolls
// and levels, evolves the heroes that have the shards, enters a dungeon it can win, buys a chest
// when the diamonds cover it, and spends gold on what adds the most damage per gold among the
// slash, the masteries, the skills and the heroes. It fires the damage skills when a boss fight
// needs them, the gold skill whenever it is ready, and calls an escaped boss again once it expects
// to win.
class GoodPlayer {
public:
    // Makes a move and says whether it went through (a purchase: whether it bought something).
    using MakeMove = std::function<bool(const PlayerMove&)>;

    explicit GoodPlayer(const SpendingHabits& habits) : habits_(habits) {}

    // One round of decisions at game time now.
    void Play(double now, const MakeMove& make);

    // Seconds the player expects a fight with this boss health to take at its damage per second,
    // with the skills that are ready; infinity when it deals no damage.
    double SecondsToBeat(const BigInteger& health, bool withSkills) const;

private:
    // The stage of each run, as the player notes it: when the run began and each stage was reached.
    struct Run {
        double start = 0;
        std::map<int32_t, double> reached;  // stage -> game time it was first reached in this run
    };

    void Note(double now);
    bool CoveredByModal() const;
    bool ShouldPrestige(double now) const;
    // The median time of the run's stages just below stage; 0 before it has any.
    static double TypicalStageSeconds(const Run& run, int32_t stage);
    double SecondsUntilReady(const BigInteger& bossHealth) const;
    // log10 of the gold it earned a second over the last INCOME_WINDOW seconds.
    double LogIncome() const;
    std::optional<PlayerMove> ArtifactPurchase() const;
    std::optional<PlayerMove> DungeonToEnter(double now) const;
    std::optional<PlayerMove> ChestToBuy() const;
    std::optional<PlayerMove> GoldPurchase(double now) const;
    void FireSkills(const MakeMove& make) const;
    void CallBoss(double now, const MakeMove& make);

    SpendingHabits habits_;
    std::vector<Run> runs_{Run{}};
    std::optional<double> waitingSince_;                 // since when an escaped boss waits to be called
    std::vector<std::pair<double, BigInteger>> income_;  // (time, gold earned so far) of recent rounds
    BigInteger earned_ = 0;                              // gold earned since the start, purchases left out
    BigInteger lastGold_ = 0;
    double tapShare_ = 1;        // the taps' share of the damage when it last prestiged
    double lastNote_ = 0;        // game time of the last round
    double lastPurchase_ = 0;    // game time of the last purchase
    double dungeonSeconds_ = 0;  // time spent in dungeons since the stage was reached
};

}  // namespace ulvo::tool
