// Range and amount checks of a loaded profile.
#include "persistence/profile_check.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/big_integer.h"
#include "numbers/level_bounds.h"
#include "platform/core/quoted.h"

namespace ulvo {
namespace {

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

std::string LevelProblem(const PlayerProfile& p) {
    for (const BoundedLevel& level : LEVELS) {
        const int32_t value = p.*level.field;
        if (!level.range.Contains(value)) {
            return std::string(level.name) + " " + std::to_string(value) + " is not a level " + level.range.Describe();
        }
    }
    return {};
}

std::string AmountProblem(const PlayerProfile& p) {
    if (!BigInteger::IsDecimalInteger(p.money)) return "money " + Quoted(p.money) + " is not a decimal integer";
    if (!BigInteger::IsDecimalInteger(p.prestigePoints))
        return "prestigePoints " + Quoted(p.prestigePoints) + " is not a decimal integer";
    const std::optional<BigInteger> diamonds = BigInteger::TryParse(p.diamond);
    if (!diamonds || *diamonds < BigInteger(INT32_MIN) || *diamonds > BigInteger(INT32_MAX))
        return "diamond " + Quoted(p.diamond) + " is not a 32-bit decimal integer";
    return {};
}

}  // namespace

std::string ProfileCheck::Problem(const PlayerProfile& profile) {
    std::string problem = LevelProblem(profile);
    return problem.empty() ? AmountProblem(profile) : problem;
}

}  // namespace ulvo
