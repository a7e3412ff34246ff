// Range and amount checks of a loaded profile, and the mending of the fields that fail them.
#include "persistence/profile_check.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/big_integer.h"
#include "numbers/level_bounds.h"
#include "platform/core/quoted.h"

namespace ulvo {
namespace {

// The member pointer lets one loop read or reset any level. The name is also the key by which
// Salvage finds the entry again, so it must be unique across both tables.
struct BoundedLevel {
    std::string_view name;
    int32_t PlayerProfile::*field;
    LevelRange range;
};

// Every level of the profile, in file order. prestigeTimes is a count no formula reads.
constexpr BoundedLevel LEVELS[] = {
    {"heroSlash", &PlayerProfile::heroSlash, MASTERY_LEVELS},
    {"heroCritical", &PlayerProfile::heroCritical, MASTERY_LEVELS},
    {"heroLuck", &PlayerProfile::heroLuck, MASTERY_LEVELS},
    {"currentLevel", &PlayerProfile::currentLevel, STAGE_LEVELS},
    {"highestLevel", &PlayerProfile::highestLevel, HIGHEST_STAGE_LEVELS},
    {"superiorStrike", &PlayerProfile::superiorStrike, SKILL_LEVELS},
    {"bullsEye", &PlayerProfile::bullsEye, SKILL_LEVELS},
    {"makeItRain", &PlayerProfile::makeItRain, SKILL_LEVELS},
    {"warCry", &PlayerProfile::warCry, SKILL_LEVELS},
    {"doppelganger", &PlayerProfile::doppelganger, SKILL_LEVELS},
};

// Parsing at unlimited size first means "2147483648" is compared and refused instead of wrapping
// to a negative count. A text that does not parse is refused too.
bool IsDiamondAmount(std::string_view text) {
    const std::optional<BigInteger> diamonds = BigInteger::TryParse(text);
    return diamonds && *diamonds >= BigInteger(INT32_MIN) && *diamonds <= BigInteger(INT32_MAX);
}

// The amounts, in file order, with what each must be.
struct CheckedAmount {
    std::string_view name;
    std::string PlayerProfile::*field;
    // Decides whether the text passes; kind only completes the message "... is not ...", so the
    // two must be changed together.
    bool (*sound)(std::string_view);
    std::string_view kind;
};

constexpr CheckedAmount AMOUNTS[] = {
    {"prestigePoints", &PlayerProfile::prestigePoints, &BigInteger::IsDecimalInteger, "a decimal integer"},
    {"money", &PlayerProfile::money, &BigInteger::IsDecimalInteger, "a decimal integer"},
    {"diamond", &PlayerProfile::diamond, &IsDiamondAmount, "a 32-bit decimal integer"},
};

// Visits every problem: the levels in file order, then the amounts.
template <typename Visit>
void ForEachProblem(const PlayerProfile& p, Visit visit) {
    // Salvage relies on both loops taking their names from the tables: an entry added to either
    // table is checked and mended with no further code.
    for (const BoundedLevel& level : LEVELS) {
        const int32_t value = p.*level.field;
        if (!level.range.Contains(value))
            visit(level.name,
                  std::string(level.name) + " " + std::to_string(value) + " is not a level " + level.range.Describe());
    }
    for (const CheckedAmount& amount : AMOUNTS) {
        const std::string& text = p.*amount.field;
        if (!amount.sound(text))
            visit(amount.name, std::string(amount.name) + " " + Quoted(text) + " is not " + std::string(amount.kind));
    }
}

}  // namespace

// Keeps the visiting order, which is what makes the first line that Problem returns predictable.
std::vector<ProfileCheck::FieldProblem> ProfileCheck::Problems(const PlayerProfile& profile) {
    std::vector<FieldProblem> problems;
    ForEachProblem(profile, [&](std::string_view field, std::string line) {
        problems.push_back({std::string(field), std::move(line)});
    });
    return problems;
}

std::string ProfileCheck::Problem(const PlayerProfile& profile) {
    const std::vector<FieldProblem> problems = Problems(profile);
    return problems.empty() ? std::string() : problems.front().problem;
}

// The problems are collected before anything is changed, so the returned lines still quote the
// rejected values.
std::vector<ProfileCheck::FieldProblem> ProfileCheck::Salvage(PlayerProfile& profile) {
    std::vector<FieldProblem> problems = Problems(profile);
    // Source of the replacement values. The mended profile is not checked again, so the defaults
    // of PlayerProfile must themselves pass every check.
    const PlayerProfile fresh;
    for (const FieldProblem& problem : problems) {
        // A problem carries only a name, so both tables are searched; the name matches in one of
        // them and the other loop does nothing.
        for (const BoundedLevel& level : LEVELS)
            if (level.name == problem.field) profile.*level.field = fresh.*level.field;
        for (const CheckedAmount& amount : AMOUNTS)
            if (amount.name == problem.field) profile.*amount.field = fresh.*amount.field;
    }
    return problems;
}

}  // namespace ulvo
