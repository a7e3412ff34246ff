// The hit points of the monsters to come.
#include "battle/enemy_health_forecast.h"

#include "numbers/game_formulas.h"

namespace ulvo {

const EnemyHealthForecast::Entry* EnemyHealthForecast::Find(int32_t level, bool isBoss) const {
    for (const Entry& e : entries_)
        if (e.level == level && e.boss == isBoss) return &e;
    return nullptr;
}

void EnemyHealthForecast::Ask(int32_t level, bool isBoss) {
    if (!Large(level) || Find(level, isBoss)) return;
    auto result = std::make_shared<Result>();
    std::shared_ptr<OffFrameJob> job = OffFrameWorker::Installed()->Post([level, isBoss, result] {
        // The formulas are pure; a level they refuse is refused again where it is taken.
        try {
            result->hp = GameFormulas::GetEnemyHealth(level, isBoss);
        } catch (const std::exception&) {
            result->hp.reset();
        }
    });
    if (entries_.size() == KEPT) entries_.erase(entries_.begin());
    entries_.push_back({level, isBoss, std::move(job), std::move(result)});
}

void EnemyHealthForecast::AskAhead(int32_t level) {
    Ask(level, false);
    Ask(level, true);
    if (level < FORMULA_LEVELS.highest) Ask(level + 1, false);
}

std::optional<BigInteger> EnemyHealthForecast::Take(int32_t level, bool isBoss) {
    if (!Large(level)) return GameFormulas::GetEnemyHealth(level, isBoss);
    const Entry* entry = Find(level, isBoss);
    if (!entry) {
        Ask(level, isBoss);
        return std::nullopt;
    }
    if (!entry->job->Done()) return std::nullopt;
    if (!entry->result->hp) return GameFormulas::GetEnemyHealth(level, isBoss);  // throws as it did there
    return entry->result->hp;
}

}  // namespace ulvo
