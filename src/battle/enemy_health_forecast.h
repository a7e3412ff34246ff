// The hit points of the monsters to come, worked out off the frame when they are large.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "numbers/big_integer.h"
#include "platform/core/off_frame_worker.h"

namespace ulvo {

// A monster of stage 1,000,000 has 188,000-digit hit points, 60 ms of exact arithmetic: a spawn
// that computed them would stall its frame. So the battle asks ahead for the hit points that may
// come next, the worker (OffFrameWorker) works them out, and a spawn takes them when they are
// known, coming a few frames later when they are not yet. Hit points of levels up to LARGE_LEVEL
// (well under a millisecond), and every level when no worker runs, are computed when taken, in
// the frame that spawns, as they always were. Copyable (the manager is copied from its template);
// frame loop's thread only.
class EnemyHealthForecast {
public:
    static constexpr int32_t LARGE_LEVEL = 20000;

    // Starts working out GameFormulas::GetEnemyHealth(level, isBoss) off the frame, unless the
    // level is small or the hit points are known or on their way.
    void Ask(int32_t level, bool isBoss);
    // What may come next on this level: another monster, its boss, and the first monster of the
    // next level.
    void AskAhead(int32_t level);
    // GetEnemyHealth(level, isBoss) when known (or small), else nothing: it is asked for, and is
    // known on a later frame.
    std::optional<BigInteger> Take(int32_t level, bool isBoss);

private:
    // Hit points on their way or known; written by the worker until the job is handed back.
    struct Result {
        std::optional<BigInteger> hp;  // none when the formula refused the level
    };
    struct Entry {
        int32_t level;
        bool boss;
        std::shared_ptr<OffFrameJob> job;
        std::shared_ptr<Result> result;
    };
    static constexpr size_t KEPT = 6;

    static bool Large(int32_t level) { return level > LARGE_LEVEL && OffFrameWorker::Installed(); }
    const Entry* Find(int32_t level, bool isBoss) const;

    std::vector<Entry> entries_;  // oldest first
};

}  // namespace ulvo
