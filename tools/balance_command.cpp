// ulvo-tool balance ... and ulvo-tool short: the designer's view of the balance curves.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/balance_table.h"
#include "curve_plot.h"
#include "log_scale.h"
#include "numbers/balance_inputs.h"
#include "numbers/big_int_postfix.h"
#include "numbers/game_formulas.h"
#include "numbers/generator.h"
#include "numbers/level_bounds.h"
#include "tool_command.h"
#include "tool_content.h"

namespace ulvo::tool {
namespace {

// A health table may print at most this many digits in all (about 20 MB), so that a wide range
// of very high levels is refused instead of running for hours.
constexpr double MAX_TABLE_DIGITS = 20e6;

// A level, stage or count from the command line: a plain decimal integer within [low, high].
int32_t ParseWhole(const std::string& text, const char* what, int64_t low, int64_t high) {
    // Parsing goes through BigInteger so that a number too long for 64 bits fails cleanly.
    // FitsInt64 has to be tested before ToInt64 is called, and the || chain keeps that order.
    const auto parsed = BigInteger::TryParse(text);
    if (!parsed || !parsed->FitsInt64() || parsed->ToInt64() < low || parsed->ToInt64() > high) {
        // A lower bound of INT32_MIN stands for "no real lower limit", so the message then names
        // just the upper one. ParseCurveLevel and --stars take this path.
        if (low <= INT32_MIN)
            throw ToolError(fmt::format("{} must be a whole number up to {}: \"{}\"", what, high, text));
        throw ToolError(fmt::format("{} must be a whole number from {} to {}: \"{}\"", what, low, high, text));
    }
    // The range check above is what makes this narrowing lossless, so low and high must themselves
    // fit an int32_t.
    return static_cast<int32_t>(parsed->ToInt64());
}

// A stage level: stages start at 1.
int32_t ParseLevel(const std::string& text) { return ParseWhole(text, "level", 1, MAX_LEVEL); }
// A mastery level: critical and luck mastery start at 0.
int32_t ParseMasteryLevel(const std::string& text) { return ParseWhole(text, "level", 0, MAX_LEVEL); }
// A level of a price or a summoned hero: the formulas never go below the generator's first
// value, for level 0 and negative levels too.
int32_t ParseCurveLevel(const std::string& text) { return ParseWhole(text, "level", INT32_MIN, MAX_LEVEL); }

// Reads a whole number of any length. A failure is reported with the number library's own wording,
// prefixed by `what`, so the user sees which argument was wrong.
BigInteger ParseAmount(const std::string& text, const char* what) {
    auto parsed = BigInteger::TryParse(text);
    if (!parsed) throw ToolError(fmt::format("{} is {}", what, BigIntegerParseError(text).what()));
    // *parsed is an lvalue, so without the move the big number would be copied on return.
    return std::move(*parsed);
}

// A single-precision value written in decimal ("1.3", "2e-1"); it must be finite.
float ParseSingle(const std::string& text, const char* what) {
    // strtof stops at the first character it can't use and leaves `end` there.
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // "1.3x" leaves `end` on the x and is refused. An empty text needs its own test, because there
    // `end` equals both the start and the end of the string. The isfinite test catches "inf",
    // "nan" and overflowing input such as "1e50".
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        throw ToolError(fmt::format("{} must be a finite number: \"{}\"", what, text));
    }
    return value;
}

// Nine significant digits are enough to tell any two floats apart, so the printed value reads back
// as the same float; 0.1f prints as 0.100000001.
std::string Single(float value) { return fmt::format("{:.9g}", value); }

// Digits that GetEnemyHealth(level) will have, roughly: at most 223 up to level 3500, then
// log10(1.545) more per level.
double EstimatedDigits(int32_t level) { return level <= 3500 ? 223.0 : 468.0 + 0.18893 * (level - 3501); }

// A range of stage or curve levels from --from and --to, for tables and plots.
struct LevelSpan {
    // Both ends are inclusive, and ParseSpan guarantees from <= to; equal ends give a span of one
    // level.
    int32_t from = 0, to = 0;
};

// The caller passes the parser that fits its levels: ParseLevel for stages, which start at 1, or
// ParseCurveLevel for prices, where 0 and negative levels are valid. One missing end is an error,
// not an open range.
LevelSpan ParseSpan(const std::string& from, const std::string& to, int32_t (*parse)(const std::string&)) {
    if (from.empty() || to.empty()) throw ToolError("a table or plot needs both --from and --to");
    const LevelSpan span{parse(from), parse(to)};
    if (span.from > span.to) throw ToolError(fmt::format("--from {} is above --to {}", span.from, span.to));
    return span;
}

// The options every curve command shares: a single value, or a table or plot over levels.
struct CurveArgs {
    // Kept as text so that an empty string can mean "not given", which a number such as 0 could
    // not, and so that each command can apply its own level parser.
    std::string from, to;
    bool csv = false;
    std::string plot;

    // Any one of the three options switches to range mode. A lone --plot or --from therefore
    // reaches ParseSpan and gets its message about needing both ends, instead of being taken for a
    // single value.
    bool Ranged() const { return !from.empty() || !to.empty() || !plot.empty(); }
    // CLI11 writes the parsed values into these members later, so this object must stay at the
    // same address until parsing is done. `first` begins the help text of --from, as in "First
    // stage level of a table or plot".
    void Add(CLI::App& cmd, const char* first) {
        cmd.add_option("--from", from, fmt::format("{} of a table or plot", first));
        cmd.add_option("--to", to, "Last level of a table or plot");
        cmd.add_flag("--csv", csv, "Table as CSV with a header");
        cmd.add_option("--plot", plot, "Draw the curve over the levels to this PNG file, as digit counts");
    }
};

// One curve of a table or plot: its name and the value at a level.
struct LevelCurve {
    // Names the curve in a plot; a table doesn't print it.
    std::string name;
    // Called once per level, when the row or point is produced. It may run after the function that
    // built it has returned, so its captures must own what they use.
    std::function<BigInteger(int32_t)> value;
};

// Prints the first curve as a table, or draws every curve in one picture on a digit-count axis.
void TableOrPlot(const CurveArgs& a, const LevelSpan& span, const std::vector<LevelCurve>& curves,
                 const std::string& title, const std::string& column, const std::string& xLabel) {
    // --plot takes precedence over the table, so `column` and --csv have no effect in this branch.
    if (!a.plot.empty()) {
        Plot plot;
        plot.title = title;
        plot.xLabel = xLabel;
        plot.panels = {{"digits (a value of 1000 has 4)", {}}};
        // The levels are chosen once and shared, so the points of all curves sit at the same x
        // positions and can be compared.
        const std::vector<int32_t> levels = CurveLevels(span.from, span.to);
        for (const LevelCurve& curve : curves) {
            PlotCurve line{curve.name, {}};
            // Values can have many thousands of digits, while a double ends near 309, so each one
            // is reduced to its digit scale before it becomes a point.
            for (const int32_t level : levels) line.points.emplace_back(level, DigitScale(curve.value(level)));
            plot.panels.front().curves.push_back(std::move(line));
        }
        WritePlot(plot, a.plot);
        return;
    }
    std::string out;
    if (a.csv) out = "level," + column + "\n";
    // `to` is included. The increment past it can't overflow, because the level parsers cap it at
    // MAX_LEVEL.
    for (int32_t level = span.from; level <= span.to; ++level) {
        out += std::to_string(level);
        out += a.csv ? ',' : ' ';
        // A table has room for one value per level, so the curve the user asked for must come
        // first in `curves`.
        out += curves.front().value(level).ToString();
        out += '\n';
        // Rows are written out about every megabyte, so a long table neither piles up in memory
        // nor keeps the user waiting for its first lines.
        if (out.size() > (1u << 20)) {
            std::cout << out;
            out.clear();
        }
    }
    // Writes the rows left since the last flush; a short table is printed entirely here.
    std::cout << out;
}

// Refuses a health range whose numbers would run for hours: a table prints every level, a
// plot computes its sampled ones.
void CheckHealthSpan(const CurveArgs& a, const LevelSpan& span) {
    // Adds up cheap estimates instead of computing the numbers, so it has to run before
    // TableOrPlot, which does the costly work.
    double digits = 0;
    if (a.plot.empty())
        for (int32_t level = span.from; level <= span.to; ++level) digits += EstimatedDigits(level);
    else
        for (const int32_t level : CurveLevels(span.from, span.to)) digits += EstimatedDigits(level);
    // Near level 1000000 the estimate is 468 + 0.18893 * 996499, about 188737 digits a level. A
    // table of the last 105 levels comes to about 19.8 million and passes; 106 levels exceed 20
    // million and are refused.
    if (digits > MAX_TABLE_DIGITS) {
        throw ToolError(
            fmt::format("the {} from {} to {} would hold about {:.0f} million digits; ask for a narrower range",
                        a.plot.empty() ? "table" : "plot", span.from, span.to, digits / 1e6));
    }
}

// Adds the choice of enemy to the shared range options, for the health and gold commands.
struct StageArgs : CurveArgs {
    bool boss = false;
    bool compare = false;  // a plot of both the monsters and the bosses
};

// The monster (or boss) curves of a stage plot: the one asked for first, the other with --compare.
std::vector<LevelCurve> StageCurves(const StageArgs& a, const std::function<BigInteger(int32_t, bool)>& value) {
    std::vector<LevelCurve> curves;
    // The enemy picked by --boss comes first, since a table prints just the first curve. With
    // --boss and --compare the order is boss, monster; without --compare the loop stops after one.
    for (const bool boss : {a.boss, !a.boss}) {
        // The lambda copies `value`, because the returned curves outlive the reference parameter,
        // which may be bound to a temporary.
        curves.push_back({boss ? "boss" : "monster", [value, boss](int32_t level) { return value(level, boss); }});
        if (!a.compare) break;
    }
    return curves;
}

// Parsing happens after this function has returned, so the option variables live in shared
// pointers. The callback captures them and thereby keeps the storage CLI11 writes into alive.
void AddHealth(CLI::App& balance) {
    auto args = std::make_shared<StageArgs>();
    auto level = std::make_shared<std::string>();
    CLI::App* cmd = balance.add_subcommand("health", "Enemy hit points of a level, or a table or plot of levels");
    // Not marked as required, because a range can take its place; the callback checks which of the
    // two was given.
    cmd->add_option("LEVEL", *level, "Stage level (1 to 1000000)");
    args->Add(*cmd, "First stage level");
    cmd->add_flag("--boss", args->boss, "Boss hit points (x10 at multiples of 10, else x5)");
    cmd->add_flag("--compare", args->compare, "Plot the monsters and the bosses in one picture");
    cmd->callback([args, level] {
        // Exactly one form must be used. The two sides are equal when both LEVEL and a range
        // option are given, and also when neither is, so one comparison catches both mistakes.
        if (args->Ranged() == !level->empty()) throw ToolError("give either LEVEL or both --from and --to");
        if (!args->Ranged()) {
            std::cout << GameFormulas::GetEnemyHealth(ParseLevel(*level), args->boss) << "\n";
            return;
        }
        const LevelSpan span = ParseSpan(args->from, args->to, ParseLevel);
        CheckHealthSpan(*args, span);
        TableOrPlot(*args, span, StageCurves(*args, GameFormulas::GetEnemyHealth), "Enemy hit points by stage",
                    "health", "stage");
    });
}

void AddGold(CLI::App& balance) {
    auto args = std::make_shared<StageArgs>();
    auto hp = std::make_shared<std::string>();
    // The default is text as well, so it passes through ParseSingle just like a value from the
    // user.
    auto rain = std::make_shared<std::string>("1");
    CLI::App* cmd = balance.add_subcommand(
        "gold", "Gold dropped by an enemy with HP maximum hit points, or by the enemies of a range of stages");
    cmd->add_option("HP", *hp, "Maximum hit points (decimal integer)");
    args->Add(*cmd, "First stage level");
    cmd->add_flag("--boss", args->boss, "Stages: the gold of their bosses");
    cmd->add_flag("--compare", args->compare, "Plot the monsters' and the bosses' gold in one picture");
    cmd->add_option("--rain", *rain, "Make-it-rain multiplier (single, default 1)");
    cmd->callback([args, hp, rain] {
        const float multiplier = ParseSingle(*rain, "--rain");
        BalanceInputs inputs;
        // Captures the float by value, so the function doesn't depend on this callback's local
        // variables.
        inputs.makeItRainMultiplier = [multiplier] { return multiplier; };
        // Installed ahead of both branches, so a single HP and a range of stages are worked out
        // with the same multiplier.
        BalanceInputs::Install(inputs);
        if (args->Ranged() == !hp->empty()) throw ToolError("give either HP or both --from and --to");
        if (!args->Ranged()) {
            std::cout << GameFormulas::GetEnemyGold(ParseAmount(*hp, "HP")) << "\n";
            return;
        }
        const LevelSpan span = ParseSpan(args->from, args->to, ParseLevel);
        // The health limit applies to gold too, because each gold value is computed from the full
        // health number of its level.
        CheckHealthSpan(*args, span);
        const auto gold = [](int32_t level, bool boss) {
            return GameFormulas::GetEnemyGold(GameFormulas::GetEnemyHealth(level, boss));
        };
        TableOrPlot(*args, span, StageCurves(*args, gold), "Enemy gold by stage", "gold", "stage");
    });
}

struct CostArgs : CurveArgs {
    // Holds GENERATOR LEVEL, GENERATOR, LEVEL or nothing. What the words mean depends on the other
    // options, so RunCost sorts them out.
    std::vector<std::string> positional;
    std::vector<std::string> compare;  // more generators drawn beside the first
    std::string initialCost, coefficient;
    int32_t multiple = 1;
};

// Copies the generator into the lambda, so the curve stays valid whether it came from the content
// or from a local ad-hoc generator.
LevelCurve CostCurve(const Generator& generator, int32_t multiple) {
    return {generator.generatorName,
            [generator, multiple](int32_t level) { return GameFormulas::GetUpgradeCost(level, generator, multiple); }};
}

// Expects this many positional words: two for a shipped generator's single price, one for its
// table or plot, one for a single ad-hoc price, and none for an ad-hoc table or plot.
void RunCost(const CostArgs& a, ToolContent& content) {
    // Either option selects the ad-hoc form, so giving just one of them leads to a message about
    // the missing other.
    const bool adHoc = !a.initialCost.empty() || !a.coefficient.empty();
    // The levels given: LEVEL for one price, none for a table or plot.
    const size_t levels = a.Ranged() ? 0 : 1;
    Generator curve;
    // Points at the local curve or at a generator of the content, so the code below treats both
    // forms alike.
    const Generator* gen = &curve;
    if (adHoc) {
        if (a.initialCost.empty() || a.coefficient.empty())
            throw ToolError("an ad-hoc curve needs both --initial-cost and --coefficient");
        if (a.positional.size() != levels) throw ToolError("an ad-hoc curve takes only LEVEL");
        curve.generatorName = "ad-hoc";
        // The cost is parsed first so that malformed text is reported here by option name, then
        // turned back into text for the generator's field.
        curve.initialCost = ParseAmount(a.initialCost, "--initial-cost").ToString();
        curve.coefficient = ParseSingle(a.coefficient, "--coefficient");
    } else {
        if (a.positional.size() != levels + 1)
            throw ToolError(levels ? "give GENERATOR LEVEL, or --initial-cost and --coefficient"
                                   : "a table or plot takes GENERATOR and --from and --to");
        gen = &content.GetGenerator(a.positional[0]);
    }
    if (!a.Ranged()) {
        // LEVEL is the last word in both forms, at index 0 for an ad-hoc curve and 1 after a
        // generator name. The count checks above ensure that it exists.
        std::cout << GameFormulas::GetUpgradeCost(ParseCurveLevel(a.positional.back()), *gen, a.multiple) << "\n";
        return;
    }
    // A table prints just the first curve, so the compared generators would silently be missing
    // from it.
    if (!a.compare.empty() && a.plot.empty()) throw ToolError("--compare draws into a --plot");
    std::vector<LevelCurve> curves{CostCurve(*gen, a.multiple)};
    for (const std::string& name : a.compare) curves.push_back(CostCurve(content.GetGenerator(name), a.multiple));
    TableOrPlot(a, ParseSpan(a.from, a.to, ParseCurveLevel), curves, "Upgrade cost by level", "cost", "level");
}

// The callback keeps a reference to `content`, which must therefore outlive the parsing of the
// command line.
void AddCost(CLI::App& balance, ToolContent& content) {
    auto args = std::make_shared<CostArgs>();
    CLI::App* cmd = balance.add_subcommand(
        "cost", "Upgrade cost: GENERATOR LEVEL on the shipped content, or --initial-cost C --coefficient K LEVEL");
    // CLI11 accepts zero to two words here; RunCost checks the exact count.
    cmd->add_option("ARGS", args->positional,
                    "GENERATOR LEVEL, or only LEVEL for an ad-hoc curve (LEVEL up to 1000000); no LEVEL with --from "
                    "and --to")
        ->expected(0, 2);
    args->Add(*cmd, "First level");
    cmd->add_option("--compare", args->compare, "Another generator to draw in the same plot (repeatable)");
    cmd->add_option("--initial-cost", args->initialCost, "Cost of the first level of an ad-hoc curve");
    cmd->add_option("--coefficient", args->coefficient, "Growth per level of an ad-hoc curve (single)");
    cmd->add_option("--multiple", args->multiple, "Quantity multiplier (default 1)");
    cmd->callback([args, &content] { RunCost(*args, content); });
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
        // The name is checked against the heroes first, because GetGenerator also serves the cost
        // command's generators, and one that isn't a hero has no place here.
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
    // The three subcommands share this string. That works because the balance command accepts
    // exactly one subcommand per run, so a single LEVEL is written to it.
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
        // Calls ParseWhole directly so that errors say "stage" instead of "level". The result is
        // parsed once and passed to one formula as an int32_t and to the other as a BigInteger.
        const int32_t s = ParseWhole(*stage, "stage", 1, MAX_LEVEL);
        std::cout << "CalculatePrestigePoint " << GameFormulas::CalculatePrestigePoint(s) << "\n"
                  << "GetPrestigePoints " << GameFormulas::GetPrestigePoints(BigInteger(s)) << "\n";
    });
    auto loops = std::make_shared<std::string>();
    CLI::App* fib = balance.add_subcommand("fib", "Artifact roll cost for N artifacts owned (GetFibonacci)");
    fib->add_option("N", *loops, "Artifacts owned (0 to 1000000)")->required();
    fib->callback([loops] { std::cout << GameFormulas::GetFibonacci(ParseWhole(*loops, "N", 0, MAX_LEVEL)) << "\n"; });
}

// ulvo-tool balance table: every curve level by level (BalanceTable), the text another build's
// table is compared with (the browser build's ulvoBalanceTable).
void AddTable(CLI::App& balance, ToolContent& content) {
    // An omitted option keeps its preset text, so unlike the other ranges this one can be given by
    // one end. "--from 200" alone is still refused, as 200 is above the default last level of 100.
    auto from = std::make_shared<std::string>("1");
    auto to = std::make_shared<std::string>("100");
    CLI::App* cmd = balance.add_subcommand("table", "Every balance curve, one line a level (the builds' common check)");
    cmd->add_option("--from", *from, "First level (default 1)");
    cmd->add_option("--to", *to, "Last level (default 100)");
    cmd->callback([from, to, &content] {
        const int32_t first = ParseLevel(*from), last = ParseLevel(*to);
        if (last < first) throw ToolError(fmt::format("--to {} is below --from {}", last, first));
        std::cout << BalanceTable::Rows(first, last, content.Get().generators);
    });
}

void AddBalanceCommands(CLI::App& app, ToolContext& context) {
    // One content cache for the whole run; the app and its callbacks live until main returns.
    static std::unique_ptr<ToolContent> content;
    // Must be set before the Add functions below dereference it. Their callbacks hold references
    // to this object, so it must not be replaced while they can still run.
    content = std::make_unique<ToolContent>(context);
    CLI::App* balance = app.add_subcommand("balance", "Balance curves, whole numbers in full decimal");
    // With 1, CLI11 demands exactly one subcommand, so a bare "balance" is an error.
    balance->require_subcommand(1);
    AddHealth(*balance);
    AddGold(*balance);
    AddCost(*balance, *content);
    AddHeroDamage(*balance, *content);
    AddMainHero(*balance, *content);
    AddPrestigeAndFib(*balance);
    AddTable(*balance, *content);
}

// Needs no game content, so the context is left unnamed. The number may have any length, since
// ParseAmount sets no bound.
void AddShortCommand(CLI::App& app, ToolContext&) {
    auto number = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("short", "Short form of a whole number as the game shows it");
    cmd->add_option("NUMBER", *number, "Decimal integer")->required();
    cmd->callback([number] { std::cout << BigIntPostfix::ShortForm(ParseAmount(*number, "NUMBER")) << "\n"; });
}

// Namespace-scope objects, constructed during static initialisation; each pairs a command name
// with the function that adds it to the app.
const CommandRegistration balanceRegistration{"balance", &AddBalanceCommands};
const CommandRegistration shortRegistration{"short", &AddShortCommand};

}  // namespace
}  // namespace ulvo::tool
