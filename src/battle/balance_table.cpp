/*
 * Prints the balance formulas' results as lines of text, using the default hooks, so that a
 * running game's multipliers do not change the figures.
 */
#include "battle/balance_table.h"

#include <fmt/format.h>

#include "battle/upgrade_price.h"
#include "numbers/balance_inputs.h"
#include "numbers/game_formulas.h"

namespace ulvo {

std::string BalanceTable::Rows(int32_t first, int32_t last, const std::vector<Generator>& generators) {
    // A copy taken before the reset, as it is what restores the running game's hooks at the end.
    const BalanceInputs installed = BalanceInputs::Current();
    BalanceInputs::Reset();
    std::string text;
    for (int32_t level = first; level <= last && level >= first; ++level) {
        const BigInteger hp = GameFormulas::GetEnemyHealth(level, false);
        // Floats print as the shortest text that reads back as the same value.
        text += fmt::format(
            "{} {} {} {} {} {} {} {} {}", level, hp.ToString(), GameFormulas::GetEnemyHealth(level, true).ToString(),
            GameFormulas::GetEnemyGold(hp).ToString(), GameFormulas::CalculatePrestigePoint(level).ToString(),
            GameFormulas::GetHeroCalculatedDamage(level).ToString(), GameFormulas::GetHeroCritChance(level),
            GameFormulas::GetHeroCritDamageMultiplier(level), GameFormulas::GetArtifactDiscoveryCost(level).ToString());
        // Two fields follow for each generator after the nine fixed ones: levels 1 to 3 with two
        // generators give three lines of 13 fields.
        for (const Generator& gen : generators)
            text += fmt::format(" {} {}", GameFormulas::GetUpgradeCost(level, gen, 1).ToString(),
                                UpgradePrice::Sum(level, gen, 10).ToString());
        text += '\n';
    }
    BalanceInputs::Install(installed);
    return text;
}

}  // namespace ulvo
