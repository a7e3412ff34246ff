// The battle's developer commands. Each sets what it names and refreshes the labels that show it;
// the balances go through the Ledger, as the game's rewards do.
#include "battle/battle_debug_commands.h"

#include <fmt/format.h>

#include "battle/game_manager.h"
#include "persistence/ledger.h"
#include "platform/core/debug_commands.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// The stage ceiling every level of a loaded profile is checked against.
constexpr int32_t MAX_STAGE_LEVEL = 1'000'000;

// The running game's battle loop with its profile, or null while start-up is still running.
GameManager* StartedGame() {
    // The handlers use playerData without a test of their own, so all of these conditions have to
    // hold: a finished UIManager start-up, a GameManager and its profile.
    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    return ui && ui->OnInit() && game && game->playerData ? game : nullptr;
}

constexpr const char* NOT_STARTED = "the game has not finished starting";

// The single argument as a whole number from low to high (high empty: no upper end).
std::optional<BigInteger> WholeArgument(const DebugCommands::Args& args, const BigInteger& low,
                                        const std::optional<BigInteger>& high) {
    // Empty for a wrong argument count, text that does not parse and a number outside the range,
    // so the caller gives one message for all three. Both ends belong to the range: with 1 to
    // 1000000, 1 and 1000000 pass, 0 does not.
    if (args.size() != 1) return std::nullopt;
    std::optional<BigInteger> value = BigInteger::TryParse(args[0]);
    if (!value || *value < low || (high && *value > *high)) return std::nullopt;
    return value;
}

std::string SetGold(const DebugCommands::Args& args) {
    const std::optional<BigInteger> gold = WholeArgument(args, BigInteger(0), std::nullopt);
    if (!gold) return "gold needs one whole number, 0 or more";
    GameManager* game = StartedGame();
    if (!game) return NOT_STARTED;
    Ledger::SetGold(*gold);
    UIManager::RefreshPricesForGold(*gold);
    return {};
}

std::string SetDiamonds(const DebugCommands::Args& args) {
    const std::optional<BigInteger> diamonds = WholeArgument(args, BigInteger(0), BigInteger(INT32_MAX));
    if (!diamonds) return "diamonds needs one whole number from 0 to 2147483647";
    GameManager* game = StartedGame();
    if (!game) return NOT_STARTED;
    Ledger::DebugSetDiamonds(static_cast<int32_t>(diamonds->ToInt64()));
    return {};
}

std::string SetPrestigePoints(const DebugCommands::Args& args) {
    const std::optional<BigInteger> points = WholeArgument(args, BigInteger(0), std::nullopt);
    if (!points) return "prestige-points needs one whole number, 0 or more";
    GameManager* game = StartedGame();
    if (!game) return NOT_STARTED;
    Ledger::DebugSetPrestigePoints(*points);
    return {};
}

std::string SetLevel(const DebugCommands::Args& args) {
    const std::optional<BigInteger> level = WholeArgument(args, BigInteger(1), BigInteger(MAX_STAGE_LEVEL));
    if (!level) return fmt::format("level needs one whole number from 1 to {}", MAX_STAGE_LEVEL);
    GameManager* game = StartedGame();
    if (!game) return NOT_STARTED;
    // The range check above makes the narrowing exact: at most 1000000 fits an int32_t.
    game->JumpToStage(static_cast<int32_t>(level->Value().get_si()));
    return {};
}

std::string Kill(const DebugCommands::Args& args) {
    if (!args.empty()) return "kill takes no arguments";
    GameManager* game = StartedGame();
    if (!game) return NOT_STARTED;
    Enemy* enemy = game->currentEnemy.Get();
    // An enemy whose health has reached 0 counts as none, so the command cannot hit it again.
    if (!enemy || enemy->health.Sign() <= 0) return "there is no monster in the fight";
    // The blow equals the health left, 250 for a monster with 250, and goes through DamageEnemy
    // rather than writing the health directly.
    game->DamageEnemy(enemy->health);
    return {};
}

}  // namespace

// GameApp::Run calls this before the scene exists, which works because the handlers look the
// managers up when a command runs.
void BattleDebugCommands::Register() {
    DebugCommands::Register("gold", "gold N: sets the gold to N", SetGold);
    DebugCommands::Register("diamonds", "diamonds N: sets the diamonds to N", SetDiamonds);
    DebugCommands::Register("prestige-points", "prestige-points N: sets the prestige points to N", SetPrestigePoints);
    DebugCommands::Register("level", "level N: starts stage N afresh with an ordinary monster", SetLevel);
    DebugCommands::Register("kill", "kill: beats the monster on screen, as the last hit would", Kill);
}

}  // namespace ulvo
