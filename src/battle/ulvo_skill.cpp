/*
 * Turns a skill into the name of its generator by using the enum value as an index into a fixed
 * table.
 */
#include "battle/ulvo_skill.h"

#include <array>

namespace ulvo {
namespace {

// The order must follow the values of ULVOSkill, since the position is the key.
constexpr std::array<std::string_view, 6> kGenerators{"SuperiorStrike", "BullsEye",     "MakeItRain",
                                                      "WarCry",         "Doppelganger", ""};

}  // namespace

std::string_view SkillGeneratorName(ULVOSkill skill) {
    const auto i = static_cast<size_t>(skill);
    return i < kGenerators.size() ? kGenerators[i] : std::string_view{};
}

}  // namespace ulvo
