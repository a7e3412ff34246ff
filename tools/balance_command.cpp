// ulvo-tool balance ... and ulvo-tool short: the designer's view of the balance curves.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "model/generator.h"
#include "model/level_bounds.h"
#include "numbers/balance_inputs.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "tool_command.h"
#include "tool_content.h"

namespace ulvo::tool {
namespace {

// A health table may print at most this many digits in all (about 20 MB), so that a wide range
// of very high levels is refused instead of running for hours.
constexpr double MAX_TABLE_DIGITS = 20e6;

// A level, stage or count from the command line: a plain decimal integer within [low, high].
int32_t ParseWhole(const std::string& text, const char* what, int64_t low, int64_t high) {
    const auto parsed = BigInteger::TryParse(text);
    if (!parsed || !parsed->FitsInt64() || parsed->ToInt64() < low || parsed->ToInt64() > high) {
        if (low <= INT32_MIN)
            throw ToolError(fmt::format("{} must be a whole number up to {}: \"{}\"", what, high, text));
        throw ToolError(fmt::format("{} must be a whole number from {} to {}: \"{}\"", what, low, high, text));
    }
    return static_cast<int32_t>(parsed->ToInt64());
}

// A stage level: stages start at 1.
int32_t ParseLevel(const std::string& text) { return ParseWhole(text, "level", 1, MAX_LEVEL); }
// A mastery level: critical and luck mastery start at 0.
int32_t ParseMasteryLevel(const std::string& text) { return ParseWhole(text, "level", 0, MAX_LEVEL); }
// A level of a price or a summoned hero: the formulas never go below the generator's first
// value, for level 0 and negative levels too.
int32_t ParseCurveLevel(const std::string& text) { return ParseWhole(text, "level", INT32_MIN, MAX_LEVEL); }

BigInteger ParseAmount(const std::string& text, const char* what) {
    auto parsed = BigInteger::TryParse(text);
    if (!parsed) throw ToolError(fmt::format("{} is {}", what, BigIntegerParseError(text).what()));
    return std::move(*parsed);
}

// A single-precision value written in decimal ("1.3", "2e-1"); it must be finite.
float ParseSingle(const std::string& text, const char* what) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        throw ToolError(fmt::format("{} must be a finite number: \"{}\"", what, text));
    }
    return value;
}

std::string Single(float value) { return fmt::format("{:.9g}", value); }

// Digits that GetEnemyHealth(level) will have, roughly: at most 223 up to level 3500, then
// log10(1.545) more per level.
double EstimatedDigits(int32_t level) { return level <= 3500 ? 223.0 : 468.0 + 0.18893 * (level - 3501); }

struct HealthArgs {
    std::string level;
    std::string from, to;
    bool boss = false;
    bool csv = false;
};

void RunHealth(const HealthArgs& a) {
    const bool range = !a.from.empty() || !a.to.empty();
    if (range == !a.level.empty()) throw ToolError("give either LEVEL or both --from and --to");
    if (!range) {
        std::cout << GameFormulas::GetEnemyHealth(ParseLevel(a.level), a.boss) << "\n";
        return;
    }
    if (a.from.empty() || a.to.empty()) throw ToolError("a table needs both --from and --to");
    const int32_t from = ParseLevel(a.from), to = ParseLevel(a.to);
    if (from > to) throw ToolError(fmt::format("--from {} is above --to {}", from, to));
    double digits = 0;
    for (int32_t level = from; level <= to; ++level) digits += EstimatedDigits(level);
    if (digits > MAX_TABLE_DIGITS) {
        throw ToolError(
            fmt::format("the table from {} to {} would print about {:.0f} million digits; "
                        "ask for a narrower range",
                        from, to, digits / 1e6));
    }
    std::string out;
    if (a.csv) out = "level,health\n";
    for (int32_t level = from; level <= to; ++level) {
        out += std::to_string(level);
        out += a.csv ? ',' : ' ';
        out += GameFormulas::GetEnemyHealth(level, a.boss).ToString();
        out += '\n';
        if (out.size() > (1u << 20)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
}

void AddHealth(CLI::App& balance) {
    auto args = std::make_shared<HealthArgs>();
    CLI::App* cmd = balance.add_subcommand("health", "Enemy hit points of a level, or a table of levels");
    cmd->add_option("LEVEL", args->level, "Stage level (1 to 1000000)");
    cmd->add_option("--from", args->from, "First level of a table");
    cmd->add_option("--to", args->to, "Last level of a table");
    cmd->add_flag("--boss", args->boss, "Boss hit points (x10 at multiples of 10, else x5)");
    cmd->add_flag("--csv", args->csv, "Table as CSV with a header");
    cmd->callback([args] { RunHealth(*args); });
}

void AddGold(CLI::App& balance) {
    auto hp = std::make_shared<std::string>();
    auto rain = std::make_shared<std::string>("1");
    CLI::App* cmd = balance.add_subcommand("gold", "Gold dropped by an enemy with HP maximum hit points");
    cmd->add_option("HP", *hp, "Maximum hit points (decimal integer)")->required();
    cmd->add_option("--rain", *rain, "Make-it-rain multiplier (single, default 1)");
    cmd->callback([hp, rain] {
        const BigInteger maxHp = ParseAmount(*hp, "HP");
        const float multiplier = ParseSingle(*rain, "--rain");
        BalanceInputs inputs;
        inputs.makeItRainMultiplier = [multiplier] { return multiplier; };
        BalanceInputs::Install(inputs);
        std::cout << GameFormulas::GetEnemyGold(maxHp) << "\n";
    });
}

struct CostArgs {
    std::vector<std::string> positional;
    std::string initialCost, coefficient;
    int32_t multiple = 1;
};

void AddCost(CLI::App& balance, ToolContent& content) {
    auto args = std::make_shared<CostArgs>();
    CLI::App* cmd = balance.add_subcommand(
        "cost", "Upgrade cost: GENERATOR LEVEL on the shipped content, or --initial-cost C --coefficient K LEVEL");
    cmd->add_option("ARGS", args->positional,
                    "GENERATOR LEVEL, or only LEVEL for an ad-hoc curve (LEVEL up to 1000000)")
        ->expected(1, 2);
    cmd->add_option("--initial-cost", args->initialCost, "Cost of the first level of an ad-hoc curve");
    cmd->add_option("--coefficient", args->coefficient, "Growth per level of an ad-hoc curve (single)");
    cmd->add_option("--multiple", args->multiple, "Quantity multiplier (default 1)");
    cmd->callback([args, &content] {
        const bool adHoc = !args->initialCost.empty() || !args->coefficient.empty();
        Generator curve;
        const Generator* gen = &curve;
        if (adHoc) {
            if (args->initialCost.empty() || args->coefficient.empty()) {
                throw ToolError("an ad-hoc curve needs both --initial-cost and --coefficient");
            }
            if (args->positional.size() != 1) throw ToolError("an ad-hoc curve takes only LEVEL");
            curve.generatorName = "ad-hoc";
            curve.initialCost = ParseAmount(args->initialCost, "--initial-cost").ToString();
            curve.coefficient = ParseSingle(args->coefficient, "--coefficient");
        } else {
            if (args->positional.size() != 2)
                throw ToolError("give GENERATOR LEVEL, or --initial-cost and --coefficient");
            gen = &content.GetGenerator(args->positional[0]);
        }
        const int32_t level = ParseCurveLevel(args->positional.back());
        std::cout << GameFormulas::GetUpgradeCost(level, *gen, args->multiple) << "\n";
    });
}

void AddHeroDamage(CLI::App& balance, ToolContent& content) {
    auto name = std::make_shared<std::string>();
    auto level = std::make_shared<std::string>();
    auto stars = std::make_shared<std::string>("1");
    CLI::App* cmd = balance.add_subcommand("hero-damage", "Damage of one attack of a summoned hero");
    cmd->add_option("HERO_NAME", *name, "The hero's heroName, e.g. Vorel")->required();
    cmd->add_option("LEVEL", *level, "Hero level (up to 1000000)")->required();
    cmd->add_option("--stars", *stars, "Star rating (up to 1000, default 1; 1 or less adds no star factor)");
    cmd->callback([name, level, stars, &content] {
        bool known = false;
        for (const VARNHero& h : content.Get().varnHeroes) known |= h.heroName == *name;
        if (!known) throw ToolError(fmt::format("no hero named \"{}\"", *name));
        const Generator& gen = content.GetGenerator(*name);
        std::cout << GameFormulas::GetHeroDamage(ParseCurveLevel(*level), gen,
                                                 ParseWhole(*stars, "--stars", INT32_MIN, 1000))
                  << "\n";
    });
}

void AddMainHero(CLI::App& balance, ToolContent& content) {
    auto level = std::make_shared<std::string>();
    CLI::App* tap = balance.add_subcommand("tap-damage", "Damage of one normal tap at a slash level");
    tap->add_option("LEVEL", *level, "Slash level (0 to 1000000)")->required();
    tap->callback([level, &content] {
        content.Get();  // installs the "Hero" ownership steps
        std::cout << GameFormulas::GetHeroCalculatedDamage(ParseMasteryLevel(*level)) << "\n";
    });
    CLI::App* chance = balance.add_subcommand("crit-chance", "Critical chance in percent at a luck level");
    chance->add_option("LEVEL", *level, "Luck level (0 to 1000000)")->required();
    chance->callback(
        [level] { std::cout << Single(GameFormulas::GetHeroCritChance(ParseMasteryLevel(*level))) << "\n"; });
    CLI::App* damage = balance.add_subcommand("crit-damage", "Critical damage in percent of a tap at a critical level");
    damage->add_option("LEVEL", *level, "Critical level (0 to 1000000)")->required();
    damage->callback(
        [level] { std::cout << Single(GameFormulas::GetHeroCritDamageMultiplier(ParseMasteryLevel(*level))) << "\n"; });
}

void AddPrestigeAndFib(CLI::App& balance) {
    auto stage = std::make_shared<std::string>();
    CLI::App* prestige = balance.add_subcommand("prestige", "Prestige points of a stage");
    prestige->add_option("STAGE", *stage, "Stage level (1 to 1000000)")->required();
    prestige->callback([stage] {
        const int32_t s = ParseWhole(*stage, "stage", 1, MAX_LEVEL);
        std::cout << "CalculatePrestigePoint " << GameFormulas::CalculatePrestigePoint(s) << "\n"
                  << "GetPrestigePoints " << GameFormulas::GetPrestigePoints(BigInteger(s)) << "\n";
    });
    auto loops = std::make_shared<std::string>();
    CLI::App* fib = balance.add_subcommand("fib", "Artifact roll cost for N artifacts owned (GetFibonacci)");
    fib->add_option("N", *loops, "Artifacts owned (0 to 1000000)")->required();
    fib->callback([loops] { std::cout << GameFormulas::GetFibonacci(ParseWhole(*loops, "N", 0, MAX_LEVEL)) << "\n"; });
}

void AddBalanceCommands(CLI::App& app, ToolContext& context) {
    // One content cache for the whole run; the app and its callbacks live until main returns.
    static std::unique_ptr<ToolContent> content;
    content = std::make_unique<ToolContent>(context);
    CLI::App* balance = app.add_subcommand("balance", "Balance curves, whole numbers in full decimal");
    balance->require_subcommand(1);
    AddHealth(*balance);
    AddGold(*balance);
    AddCost(*balance, *content);
    AddHeroDamage(*balance, *content);
    AddMainHero(*balance, *content);
    AddPrestigeAndFib(*balance);
}

void AddShortCommand(CLI::App& app, ToolContext&) {
    auto number = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("short", "Short form of a whole number as the game shows it");
    cmd->add_option("NUMBER", *number, "Decimal integer")->required();
    cmd->callback([number] { std::cout << BigIntPostfix::ShortForm(ParseAmount(*number, "NUMBER")) << "\n"; });
}

const CommandRegistration balanceRegistration{"balance", &AddBalanceCommands};
const CommandRegistration shortRegistration{"short", &AddShortCommand};

}  // namespace
}  // namespace ulvo::tool
